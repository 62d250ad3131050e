#pragma once

// One code as emulators' cheat lists write it, and the three ways they spell
// it: PAR "7E0DBE09", Game Genie "C2A6-6D0F", and "7e0dbe=09" or "7E0DBE:09".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tmb {

struct CodePart {
    std::uint8_t bank = 0;
    std::uint16_t address = 0;
    std::uint8_t value = 0;

    friend bool operator==(const CodePart&, const CodePart&) = default;
};

// One part, in any of the three forms and in any case: a dash makes it a
// Game Genie code, "=" or ":" the bank-address=value form (up to FFFFFF and FF),
// anything else a PAR code of 8 hexadecimal digits. Nothing, with error set
// to what is wrong, when it is not a code.
std::optional<CodePart> parseCodePart(std::string_view text, std::string& error);

// Parts joined by "+", with spaces or tabs allowed around each, into parts
// (emptied first, so that one vector serves a whole list). False, with error
// set, when any part is not a code.
bool parseCode(std::string_view text, std::vector<CodePart>& parts, std::string& error);

} // namespace tmb
