#pragma once

#include <string_view>

namespace tmb {

enum class CodeListFormat { ParList, Snes9x, RetroArch };

// Told by the first line that is neither blank nor a comment: "cheat" alone
// starts a snes9x markup file; a setting "cheats = N" or "cheatI_... = ...",
// a RetroArch file (whose own saves start with "cheat0_address", as the
// frontend sorts its keys); anything else is a PAR or Game Genie list.
CodeListFormat codeListFormatOf(std::string_view firstLine);

} // namespace tmb
