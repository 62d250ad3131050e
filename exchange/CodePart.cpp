/*
 * Turns the text of a cheat code into bank, address and value bytes. parseCode cuts a line at each
 * "+", trims the piece and hands it to parseCodePart, which chooses one of three spellings by the
 * punctuation it finds. The two plain hexadecimal spellings share hexNumber for reading digits and
 * partOf for splitting the address, while dashed codes go to decodeGameGenie. A failure travels
 * back as an empty optional plus a reason, which parseCodePart wraps with the quoted piece.
 */
#include "CodePart.h"

#include "GameGenieCode.h"
#include "TextLines.h"
#include "text/Digits.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace tmb {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "the address", "the value" and what follows.
std::string fieldText(std::string_view what, std::string_view rest) {
    std::string text = "the ";
    text += what;
    text += rest;
    return text;
}

// The number the digits spell, or nothing with error set; what names the
// field in the message, and a number above limit is out of range.
std::optional<std::uint32_t> hexNumber(std::string_view digits, std::uint32_t limit,
                                       std::string_view what, std::string& error) {
    if (digits.empty()) {
        error = fieldText(what, " is missing");
        return std::nullopt;
    }
    // 64 bits wide because limit may be FFFFFFFF: one more digit on a number within it would wrap
    // in 32 bits and slip past the check below.
    std::uint64_t number = 0;
    for (const char c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0) {
            std::string message = fieldText(what, " \"");
            message += digits;
            message += "\" is not hexadecimal";
            error = std::move(message);
            return std::nullopt;
        }
        number = number * 16 + static_cast<std::uint64_t>(digit);
        // Tested after each digit, so leading zeros do no harm. With a limit of FF, "100" passes
        // at 1 and 10 and is refused at 100.
        if (number > limit) {
            DigitBuffer buffer{};
            std::string message = fieldText(what, " ");
            message += digits;
            message += " is out of range (at most ";
            message += digitsOf(limit, 16, buffer);
            message += ')';
            error = std::move(message);
            return std::nullopt;
        }
    }
    return static_cast<std::uint32_t>(number);
}

// By hand: find_first_of with a set searches the set once a character.
std::size_t equalsOrColon(std::string_view text) {
    const auto at =
        std::find_if(text.begin(), text.end(), [](char c) { return c == '=' || c == ':'; });
    return at == text.end() ? std::string_view::npos : static_cast<std::size_t>(at - text.begin());
}

// 7E0DBE gives bank 7E and address 0DBE. Callers keep fullAddress within 24 bits and value within
// 8, so the casts drop nothing.
CodePart partOf(std::uint32_t fullAddress, std::uint32_t value) {
    return {static_cast<std::uint8_t>(fullAddress >> 16),
            static_cast<std::uint16_t>(fullAddress & 0xFFFF), static_cast<std::uint8_t>(value)};
}

// equals is the index of the first separator; a second one stays among the value's digits and is
// refused as not hexadecimal. Short fields are accepted: "DBE=9" is bank 00, address 0DBE, value
// 09.
std::optional<CodePart> parseAddressValue(std::string_view text, std::size_t equals,
                                          std::string& error) {
    const auto address = hexNumber(text.substr(0, equals), 0xFFFFFF, "address", error);
    if (!address) {
        return std::nullopt;
    }
    const auto value = hexNumber(text.substr(equals + 1), 0xFF, "value", error);
    if (!value) {
        return std::nullopt;
    }
    return partOf(*address, *value);
}

std::optional<CodePart> parseParCode(std::string_view text, std::string& error) {
    // hexNumber takes fewer digits too, which would shift the fields: "7E0DBE9" would read as bank
    // 07, address E0DB, value E9.
    if (text.size() != 8) {
        error = "a PAR code is 8 hexadecimal digits: bank, address and value";
        return std::nullopt;
    }
    const auto word = hexNumber(text, 0xFFFFFFFF, "code", error);
    if (!word) {
        return std::nullopt;
    }
    return partOf(*word >> 8, *word & 0xFF);
}

} // namespace

std::optional<CodePart> parseCodePart(std::string_view text, std::string& error) {
    std::optional<CodePart> part;
    std::string reason;
    // The dash is looked for first, so a text with both a dash and "=" is judged as a Game Genie
    // code.
    if (text.find('-') != std::string_view::npos) {
        part = decodeGameGenie(text, reason);
    } else if (const auto equals = equalsOrColon(text); equals != std::string_view::npos) {
        part = parseAddressValue(text, equals, reason);
    } else {
        part = parseParCode(text, reason);
    }
    if (!part) {
        std::string message = "\"";
        message += text;
        message += "\" is not a code: ";
        message += reason;
        error = std::move(message);
    }
    return part;
}

// On failure parts still holds the codes read before the bad one, so it is of use only after true.
bool parseCode(std::string_view text, std::vector<CodePart>& parts, std::string& error) {
    parts.clear();
    while (true) {
        const auto plus = text.find('+');
        const auto piece = withoutBlanks(text.substr(0, plus));
        if (piece.empty()) {
            // Only a wholly blank text has no code; "+", a leading "+" and a trailing "+" get the
            // other message.
            error = plus == std::string_view::npos && parts.empty()
                        ? std::string("there is no code")
                        : std::string("a \"+\" stands where a code should be");
            return false;
        }
        const auto part = parseCodePart(piece, error);
        if (!part) {
            return false;
        }
        parts.push_back(*part);
        if (plus == std::string_view::npos) {
            return true;
        }
        // After a trailing "+" this leaves an empty text, which the next round refuses.
        text.remove_prefix(plus + 1);
    }
}

} // namespace tmb
