/*
 * Decodes a Game Genie code. decodeGameGenie turns eight letters into four bits each, packed into
 * a 32-bit word whose top byte is the value, and unscramble reorders the other 24 bits into the
 * address.
 */
#include "GameGenieCode.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace tmb {

namespace {

// A letter's position is its digit, D being 0 and E 15, so the order must stay.
constexpr std::string_view kLetters = "DF4709156BC8A23E";

std::optional<std::uint32_t> letterValue(char letter) {
    const char upper =
        letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    const auto at = kLetters.find(upper);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(at);
}

struct BitMove {
    int from;
    int to;
    int count;
};

// Where each run of the decoded word's bits goes in the address.
constexpr std::array<BitMove, 7> kAddressBits{{
    {10, 20, 4},
    {2, 16, 4},
    {20, 12, 4},
    {0, 10, 2},
    {14, 8, 2},
    {16, 4, 4},
    {6, 0, 4},
}};

// The seven runs cover all 24 bits once, without overlap, so OR is enough. For "C2A6-6D0F" the
// word is ADC88041: C88041 becomes address 00C681, and the value is AD.
std::uint32_t unscramble(std::uint32_t word) {
    std::uint32_t address = 0;
    for (const BitMove& move : kAddressBits) {
        const std::uint32_t mask = (1u << move.count) - 1;
        address |= ((word >> move.from) & mask) << move.to;
    }
    return address;
}

} // namespace

std::optional<CodePart> decodeGameGenie(std::string_view code, std::string& error) {
    // The length is tested first, which keeps code[4] in range.
    if (code.size() != 9 || code[4] != '-') {
        error = "a Game Genie code is 4 letters, a dash and 4 letters";
        return std::nullopt;
    }
    std::uint32_t digits = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (i == 4) {
            continue;
        }
        const auto value = letterValue(code[i]);
        if (!value) {
            std::string text(1, '\'');
            text += code[i];
            text += "' is not a Game Genie letter (D F 4 7 0 9 1 5 6 B C 8 A 2 3 E)";
            error = std::move(text);
            return std::nullopt;
        }
        digits = digits << 4 | *value;
    }
    const std::uint32_t address = unscramble(digits & 0xFFFFFF);
    return CodePart{static_cast<std::uint8_t>(address >> 16),
                    static_cast<std::uint16_t>(address & 0xFFFF),
                    static_cast<std::uint8_t>(digits >> 24)};
}

} // namespace tmb
