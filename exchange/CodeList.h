#pragma once

#include "ImportedCodes.h"

#include <string_view>

namespace tmb {

// Reads a PAR/Game Genie list, a snes9x or a RetroArch cheat file, the
// format told from the content (CodeListFormat.h). A text without a single
// code is refused too.
ImportedCodes readCodeList(std::string_view text);

} // namespace tmb
