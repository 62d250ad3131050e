/*
 * Turns a description's bytes into UTF-8 that stays on one line and tells whether anything was
 * replaced. exportedDescription wraps exportDescription, which does the work.
 */
#include "ExportedDescription.h"

#include <algorithm>

namespace tmb {

namespace {

constexpr char kC1Lead = '\xC2';

bool isC0Control(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == '\x7F';
}

// U+0080 to U+009F: C2 80 to C2 9F.
bool isC1Control(std::string_view text, std::size_t i) {
    // In UTF-8 the byte after C2 is at least 80, so only the upper bound is tested: C2 85 is a
    // control, C2 A9 is not.
    return text[i] == kC1Lead && i + 1 < text.size() &&
           static_cast<unsigned char>(text[i + 1]) < 0xA0;
}

bool isPrintableAscii(char c) {
    return c >= 0x20 && c < 0x7F;
}

} // namespace

ExportedDescription exportedDescription(std::string_view bytes, CodePage page) {
    ExportedDescription result;
    result.changed = exportDescription(bytes, page, result.text);
    return result;
}

bool exportDescription(std::string_view bytes, CodePage page, std::string& text) {
    // bytes must not point into text, which is emptied before they are read.
    text.clear();
    if (std::all_of(bytes.begin(), bytes.end(), isPrintableAscii) && readsAsciiUnchanged(page)) {
        text += bytes;
        return false;
    }
    thread_local std::string decoded;
    decoded.clear();
    bool changed = appendDecodedText(decoded, bytes, page) > 0;
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        if (isC0Control(decoded[i])) {
            text += ' ';
            changed = true;
        } else if (isC1Control(decoded, i)) {
            text += ' ';
            changed = true;
            // Passes the second byte, so the pair becomes one space.
            ++i;
        } else {
            text += decoded[i];
        }
    }
    return changed;
}

} // namespace tmb
