#pragma once

namespace tmb {

// The text cheat files that --export writes: a Pro Action Replay list, the
// snes9x markup and RetroArch's cheat file.
enum class ExportFormat { Par, Snes9x, RetroArch };

} // namespace tmb
