#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace tmb {

// tallowmerebrook-cli [-o REPORT] CHEATFILE
struct CommandLine {
    std::filesystem::path cheatFile;
    std::optional<std::filesystem::path> report;
    bool help = false;
    // Set when the arguments make no sense; says why.
    std::string usageError;
};

CommandLine parseCommandLine(std::span<const char* const> arguments);

extern const char* const kUsageText;

} // namespace tmb
