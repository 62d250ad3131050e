#pragma once

#include "ImportedCodes.h"

#include <span>
#include <string_view>

namespace tmb {

// A PAR or Game Genie list: "code[+code...] : description" per line, blank
// lines and comments skipped. The description is all that follows the first
// colon, less the one space after it; a list cannot say "off", so every code
// is on.
ImportedCodes readParList(std::span<const std::string_view> lines);

} // namespace tmb
