#include "EscapedText.h"

namespace tmb {

namespace {

constexpr unsigned char kDelete = 0x7F;
// U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F in UTF-8, and the
// bytes 80 to 9F themselves in the eight-bit character sets.
constexpr unsigned char kC1Lead = 0xC2;
constexpr unsigned char kC1First = 0x80;
constexpr unsigned char kC1End = 0xA0;

#ifdef _WIN32
constexpr bool kBackslashEscaped = false;
#else
constexpr bool kBackslashEscaped = true;
#endif

unsigned char byteAt(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]);
}

void appendHex(std::string& out, unsigned char c) {
    constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    out += "\\x";
    out += kHexDigits[c >> 4];
    out += kHexDigits[c & 15];
}

void appendMessageEscape(std::string& out, unsigned char c) {
    switch (c) {
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    case '\\':
        out += "\\\\";
        return;
    default:
        appendHex(out, c);
    }
}

bool isContinuation(std::string_view text, std::size_t i, unsigned char low = 0x80,
                    unsigned char high = 0xBF) {
    return i < text.size() && byteAt(text, i) >= low && byteAt(text, i) <= high;
}

// The length of the well-formed UTF-8 sequence that starts at i (a byte from
// 0x80 on), 0 when there is none: no overlong forms, no surrogates, nothing
// beyond U+10FFFF.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
    const unsigned char lead = byteAt(text, i);
    if (lead >= 0xC2 && lead <= 0xDF) {
        return isContinuation(text, i + 1) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return isContinuation(text, i + 1, low, high) && isContinuation(text, i + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return isContinuation(text, i + 1, low, high) && isContinuation(text, i + 2) &&
                       isContinuation(text, i + 3)
                   ? 4
                   : 0;
    }
    return 0;
}

// How many bytes from i on stay as they are under rule; 0 when the byte at
// i is to be escaped.
std::size_t keptLength(std::string_view text, std::size_t i, EscapeRule rule) {
    const unsigned char c = byteAt(text, i);
    if (c < 0x20 || c == kDelete) {
        return 0;
    }
    if (c == '\\') {
        return rule == EscapeRule::Message && !kBackslashEscaped ? 1 : 0;
    }
    if (c < 0x80 || rule == EscapeRule::Description) {
        return 1;
    }
    if (rule == EscapeRule::EightBitTerminalDescription) {
        return c >= kC1First && c < kC1End ? 0 : 1;
    }
    const std::size_t length = sequenceLength(text, i);
    const bool isC1 = length == 2 && c == kC1Lead && byteAt(text, i + 1) < kC1End;
    return isC1 ? 0 : length;
}

} // namespace

void appendEscaped(std::string& out, std::string_view text, EscapeRule rule) {
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t kept = keptLength(text, i, rule)) {
            out.append(text.substr(i, kept));
            i += kept;
        } else if (rule == EscapeRule::Message) {
            appendMessageEscape(out, byteAt(text, i++));
        } else {
            appendHex(out, byteAt(text, i++));
        }
    }
}

std::string escapeControlCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendEscaped(out, text, EscapeRule::Message);
    return out;
}

std::string companionMessageLine(std::string_view text) {
    return "tallowmerebrook-cli: " + escapeControlCharacters(text) + "\n";
}

} // namespace tmb
