/*
 * Cuts, pads and zero-fills the text fields of a code row; the value forms call the appending
 * ones.
 */
#include "FieldText.h"

namespace tmb {

namespace {

constexpr std::string_view kNotAvailable = "N/A              ";
constexpr std::size_t kShortDescriptionWidth = 17;

} // namespace

void appendFixLen(std::string& out, std::string_view str, std::int16_t size) {
    out += str;
    // Signed arithmetic makes an overlong str give a negative number instead of a huge unsigned
    // padding: 18 - 20 is -2.
    const auto missing =
        static_cast<std::ptrdiff_t>(size) - static_cast<std::ptrdiff_t>(str.size());
    if (missing > 0) {
        out.append(static_cast<std::size_t>(missing), ' ');
    }
}

std::string fixLen(std::string_view str, std::int16_t size) {
    std::string out;
    appendFixLen(out, str, size);
    return out;
}

void appendFixStr(std::string& out, std::string_view str) {
    // Without a NUL, find returns npos and substr takes the whole text.
    const auto text = str.substr(0, str.find('\0'));
    if (text.empty()) {
        out += kNotAvailable;
        return;
    }
    out += text;
    // A text of 18 bytes skips the padding and stays 18 long.
    if (text.size() < kShortDescriptionWidth) {
        out.append(kShortDescriptionWidth - text.size(), ' ');
    }
}

std::string fixStr(std::string_view str) {
    std::string out;
    appendFixStr(out, str);
    return out;
}

void appendCHex(std::string& out, std::string_view val) {
    const auto length = val.size();
    // "C13" becomes "0C13" and "10C12" becomes "010C12"; a length of 9 is left odd.
    if (length == 1 || length == 3 || length == 5 || length == 7) {
        out += '0';
    }
    out += val;
}

std::string cHex(std::string_view val) {
    std::string out;
    appendCHex(out, val);
    return out;
}

} // namespace tmb
