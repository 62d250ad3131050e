/*
 * Feeds cheat file bytes already in memory to a view, and holds the messages and row loop that
 * reading from a path uses too. The view gets the count first, then the clearing, then the rows.
 */
#include "ExtractBytes.h"

#include "text/Digits.h"

namespace tmb {

Message emptyFileMessage() {
    return {std::string(kEmptyFileText), std::string(kErrorTitle), MessageIcon::Critical};
}

std::string noWholeRecordText(const std::filesystem::path& path, std::uint64_t size) {
    return fileErrorMessage(path, "holds no code",
                            "it is " + decimal(size) + " bytes long, and a code takes " +
                                decimal(kRecordSize))
        .text;
}

void setCodeCount(CodeView& view, std::size_t count) {
    DigitBuffer digits{};
    view.setCountText(digitsOf(count, 10, digits));
}

void appendCodeRowsOf(std::span<const char> piece, CodeView& view) {
    // Only whole records pass: 60 bytes give rows at 0 and 28, and the last 4 bytes are dropped.
    for (std::size_t at = 0; at + kRecordSize <= piece.size(); at += kRecordSize) {
        view.appendCodeRowOf(piece.subspan(at).first<kRecordSize>());
    }
}

void extractCodes(std::span<const char> bytes, CodeView& view) {
    // Returning here leaves the view's count and codes untouched.
    if (bytes.empty()) {
        view.showMessage(emptyFileMessage());
        return;
    }
    setCodeCount(view, bytes.size() / kRecordSize);
    view.clearCodes();
    appendCodeRowsOf(bytes, view);
}

} // namespace tmb
