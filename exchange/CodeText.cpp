#include "CodeText.h"

#include "text/Digits.h"

#include <cctype>

namespace tmb {

namespace {

void appendHex(std::string& text, std::uint32_t value, std::size_t width) {
    DigitBuffer buffer{};
    const auto digits = digitsOf(value, 16, buffer);
    text.append(width - digits.size(), '0');
    text += digits;
}

std::string lowerCase(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

} // namespace

std::string parCodeText(const CheatEntry& entry) {
    std::string text;
    appendHex(text, entry.bank, 2);
    appendHex(text, entry.address, 4);
    appendHex(text, entry.value, 2);
    return text;
}

std::string snes9xCodeText(const CheatEntry& entry) {
    std::string text;
    appendHex(text, entry.bank, 2);
    appendHex(text, entry.address, 4);
    text += '=';
    appendHex(text, entry.value, 2);
    return lowerCase(std::move(text));
}

} // namespace tmb
