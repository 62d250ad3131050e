#pragma once

#include "ImportedCodes.h"

#include <span>
#include <string_view>

namespace tmb {

// A RetroArch cheat file: lines "key = value" (a value in double quotes or
// bare), blank lines and comments skipped. "cheats = N" comes first; each
// cheat I from 0 to N - 1 needs "cheatI_code" (parts joined by "+") and may
// have "cheatI_desc" and "cheatI_enable" (true or false; off when missing,
// as the frontend reads it). A quoted value runs to the line's last quote.
// Other keys, such as the frontend's own cheatI_ settings, are passed over.
ImportedCodes readRetroArchCheatFile(std::span<const std::string_view> lines);

} // namespace tmb
