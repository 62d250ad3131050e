#pragma once

// What a reader of another emulator's cheat list makes of it: each code
// with its parts, its description and whether it is on, before the
// description is put into the cheat file's code page.

#include "CodePart.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

// Hands a reader of lines (take(line number, line), false once it failed;
// then finish) every line of a list in order.
template <typename LineReader>
ImportedCodes readLinesWith(std::span<const std::string_view> lines) {
    ImportedCodes result;
    LineReader reader(result);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!reader.take(i + 1, lines[i])) {
            return result;
        }
    }
    reader.finish();
    return result;
}

} // namespace tmb
