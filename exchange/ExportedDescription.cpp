#include "ExportedDescription.h"

namespace tmb {

namespace {

constexpr char kC1Lead = '\xC2';

bool isC0Control(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == '\x7F';
}

// U+0080 to U+009F: C2 80 to C2 9F.
bool isC1Control(std::string_view text, std::size_t i) {
    return text[i] == kC1Lead && i + 1 < text.size() &&
           static_cast<unsigned char>(text[i + 1]) < 0xA0;
}

} // namespace

ExportedDescription exportedDescription(std::string_view bytes, CodePage page) {
    const auto decoded = decodeText(bytes, page);
    ExportedDescription result{{}, decoded.replaced > 0};
    const std::string_view text = decoded.utf8;
    result.text.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isC0Control(text[i])) {
            result.text += ' ';
            result.changed = true;
        } else if (isC1Control(text, i)) {
            result.text += ' ';
            result.changed = true;
            ++i;
        } else {
            result.text += text[i];
        }
    }
    return result;
}

} // namespace tmb
