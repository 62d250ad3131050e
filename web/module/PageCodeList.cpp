/*
 * Extraction runs once, in the constructor, through a view that keeps just the count and the
 * message. Later row requests go back to the stored bytes by offset, and their text is converted
 * from single bytes to UTF-8.
 */
#include "PageCodeList.h"

#include "extract/CodeRowFormat.h"
#include "extract/ExtractBytes.h"
#include "text/Windows1252Chars.h"

#include <span>
#include <utility>

namespace tmb {

namespace {

// What extractCodes tells a view: the count and any message. The rows stay
// the records, formatted when shown.
class CountingView final : public CodeView {
public:
    void setCountText(std::string_view) override {}
    void clearCodes() override {}
    void appendCodeRow(std::string_view) override {}
    void appendCodeRowOf(std::span<const char, kRecordSize>) override { ++count; }
    void showMessage(const Message& shown) override { message = shown.text; }

    std::size_t count = 0;
    std::string message;
};

// Encodes one UTF-16 unit in one to three bytes, without joining surrogate pairs: 0x20AC becomes
// E2 82 AC.
void appendUtf8(std::string& out, char16_t character) {
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        out += static_cast<char>(0xC0 | (character >> 6));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (character >> 12));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
}

} // namespace

std::string windows1252Text(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 3);
    for (const char byte : bytes) {
        // The cast keeps bytes from 0x80 up from turning negative where char is signed.
        appendUtf8(text, windows1252Char(static_cast<unsigned char>(byte)));
    }
    return text;
}

// bytes_ is declared before report_, so it already holds the moved bytes when report_ is built
// from it.
PageCodeList::PageCodeList(std::vector<char> bytes) : bytes_(std::move(bytes)), report_(bytes_) {
    CountingView view;
    extractCodes(std::span<const char>(bytes_), view);
    count_ = view.count;
    message_ = view.message;
}

std::string PageCodeList::row(std::size_t row) const {
    // This check must precede subspan, whose behaviour is undefined for an offset past the end.
    if (row >= count_) {
        return {};
    }
    CodeRowBytes bytes{};
    writeCodeRow(std::span<const char>(bytes_).subspan(row * kRecordSize).first<kRecordSize>(),
                 bytes.data());
    return windows1252Text(std::string_view(bytes.data(), bytes.size()));
}

} // namespace tmb
