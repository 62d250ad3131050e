#pragma once

// The companion's --export and --import on bytes in memory, for the web
// page: the same output bytes and the same messages as the companion gives
// for files of those names.

#include "ExportFormat.h"
#include "state/CodeSelection.h"
#include "text/CodePage.h"
#include "text/ModeResult.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace tmb {

// --export format [-o output] [--codes codes] --encoding page cheatName; no
// output stands for standard output.
ModeResult exportCodesFrom(std::span<const char> cheatFile, const std::filesystem::path& cheatName,
                           ExportFormat format, CodePage page,
                           const std::optional<CodeSelection>& codes,
                           const std::optional<std::filesystem::path>& output = std::nullopt);

// --import listName -o output --encoding page.
ModeResult importCodesFrom(std::string_view list, const std::filesystem::path& listName,
                           const std::filesystem::path& output, CodePage page);

} // namespace tmb
