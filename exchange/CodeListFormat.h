#pragma once

#include <span>
#include <string_view>

namespace tmb {

enum class CodeListFormat { ParList, Snes9x, RetroArch };

// Told by the first line that is neither blank nor a comment: "cheat" alone
// starts a snes9x markup file, "cheats = N" a RetroArch file, and anything
// else is a PAR or Game Genie list.
CodeListFormat codeListFormatOf(std::span<const std::string_view> lines);

} // namespace tmb
