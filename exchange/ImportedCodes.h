#pragma once

// What a reader of another emulator's cheat list makes of it: each code
// with its parts, its description and whether it is on, before the
// description is put into the cheat file's code page.

#include "CodePart.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tmb {

struct ImportedCode {
    std::vector<CodePart> parts;
    // UTF-8, as the list has it.
    std::string description;
    bool enabled = true;

    friend bool operator==(const ImportedCode&, const ImportedCode&) = default;
};

// Where and why a list is not one: line counts from 1, and 0 stands for
// the whole text.
struct ImportFailure {
    std::size_t line = 0;
    std::string reason;
};

// The codes, or the first thing that makes the list unusable.
struct ImportedCodes {
    std::vector<ImportedCode> codes;
    std::optional<ImportFailure> failure;
};

} // namespace tmb
