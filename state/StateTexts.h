#pragma once

#include "CodeInState.h"
#include "CodeSelection.h"
#include "WorkRamPatch.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tmb {

inline constexpr std::string_view kStateListingHeader =
    "No.\tDescription\tAddress\tPosition\tByte\tValue\tStatus";

// Appends a description to a line as its reader is to see it.
using AppendDescription = std::function<void(std::string& line, std::string_view description)>;

// The description as a file or pipe takes it: its bytes, with those that
// would break the line's columns escaped.
void appendEscapedDescription(std::string& line, std::string_view description);

// One line of --show-state's listing, ended by a line feed: number,
// description, bank:address, position in the state, the byte there, the
// code's value, and whether the two are the same.
void appendListingLine(std::string& line, const CodeInState& inState,
                       const AppendDescription& appendDescription = appendEscapedDescription);

// What --apply-to says it wrote.
std::string applySummaryText(const std::filesystem::path& output, const ApplySummary& summary);

// Why the file at path is not taken as a save state.
std::string notAStateText(const std::filesystem::path& path, std::string_view fault);

// The refusal of codes that ask for a number past the cheat file's count of
// codes, which would otherwise choose nothing, silently.
std::optional<std::string> codesBeyondFileText(const std::filesystem::path& cheatFile,
                                               const std::optional<CodeSelection>& codes,
                                               std::size_t count);

} // namespace tmb
