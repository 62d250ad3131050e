#pragma once

#include "CheatEntry.h"

#include <string>

namespace tmb {

// "7E0DBE09": bank, address and value in upper-case hexadecimal, as Pro
// Action Replay lists and RetroArch cheat files write a code.
std::string parCodeText(const CheatEntry& entry);
void appendParCodeText(std::string& text, const CheatEntry& entry);

// "7e0dbe=09": bank and address, then the value, in lower case, as the
// snes9x markup writes a code.
std::string snes9xCodeText(const CheatEntry& entry);
void appendSnes9xCodeText(std::string& text, const CheatEntry& entry);

} // namespace tmb
