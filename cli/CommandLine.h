#pragma once

#include "exchange/ExportFormat.h"
#include "state/CodeSelection.h"
#include "text/CodePage.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace tmb {

// tallowmerebrook-cli [-o REPORT] CHEATFILE
// tallowmerebrook-cli --show-state STATE [--codes LIST] CHEATFILE
// tallowmerebrook-cli --apply-to STATE -o NEWSTATE [--codes LIST] CHEATFILE
// tallowmerebrook-cli --export FORMAT [-o FILE] [--codes LIST] [--encoding NAME] CHEATFILE
// tallowmerebrook-cli --import FILE -o NEW.cht [--encoding NAME]
struct CommandLine {
    // Empty with --import, which reads no cheat file.
    std::filesystem::path cheatFile;
    // -o: the report, the new state with --apply-to, the exported codes with
    // --export, the new cheat file with --import.
    std::optional<std::filesystem::path> output;
    std::optional<std::filesystem::path> showState;
    std::optional<std::filesystem::path> applyTo;
    std::optional<ExportFormat> exportFormat;
    std::optional<std::filesystem::path> importFrom;
    // The descriptions' code page; nothing means kDefaultCodePage.
    std::optional<CodePage> encoding;
    // Nothing means every code.
    std::optional<CodeSelection> codes;
    bool help = false;
    bool version = false;
    // Set when the arguments make no sense; says why.
    std::string usageError;
};

// One argument as the system passes it: bytes on POSIX, UTF-16 on Windows, so
// that every file name reaches std::filesystem::path unchanged.
using ArgumentChar = std::filesystem::path::value_type;

CommandLine parseCommandLine(std::span<const ArgumentChar* const> arguments);

extern const char* const kUsageText;
// The program's name and version on one line.
std::string versionText();

} // namespace tmb
