#pragma once

#include "ImportedCodes.h"

#include <span>
#include <string_view>

namespace tmb {

// A snes9x markup cheat file: "cheat" nodes, each with indented children
// "name: ...", "code: ..." (parts joined by "+") and, when the code is on,
// "enable"; blank lines and comments are skipped. A name is taken without
// the blanks at its ends, as the markup does. A node needs a code; any other
// node or child is refused.
ImportedCodes readSnes9xCheatFile(std::span<const std::string_view> lines);

} // namespace tmb
