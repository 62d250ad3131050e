#pragma once

#include <optional>
#include <string_view>

namespace tmb {

// The text cheat files that --export writes: a Pro Action Replay list, the
// snes9x markup and RetroArch's cheat file.
enum class ExportFormat { Par, Snes9x, RetroArch };

// "par", "snes9x" or "retroarch", in any case, as code page names are;
// nothing otherwise.
std::optional<ExportFormat> exportFormatNamed(std::string_view name);

} // namespace tmb
