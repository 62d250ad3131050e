#pragma once

// What a reader of another emulator's cheat list makes of it, a code at a
// time: each code with its parts, its description as the record will hold it
// and whether it is on, handed to a CodeSink as soon as the code is whole, so
// that a list of any size passes through in pieces.

#include "CodePart.h"
#include "extract/CheatRecord.h"
#include "text/CodePage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tmb {

// A description in the cheat file's code page, within the record's 18 bytes.
struct FittedDescription {
    std::array<char, kDescriptionSize> bytes{};
    std::uint8_t size = 0;
    // Characters left out to fit, or after a NUL.
    bool cut = false;
    // Characters the code page lacks, now "?".
    bool replaced = false;

    std::string_view text() const { return {bytes.data(), size}; }
};

// A UTF-8 description as the record holds it: up to its first NUL (a NUL
// would end it in the record) and at most 18 bytes, ending on a whole
// character of the page.
FittedDescription fitDescription(std::string_view utf8, CodePage page);

class CodeSink {
public:
    virtual ~CodeSink() = default;
    // The next code of the list, in order.
    virtual void take(std::span<const CodePart> parts, const FittedDescription& description,
                      bool enabled) = 0;
    // A cheat left out whole because its code cannot be decoded; line counts
    // from 1.
    virtual void skip(std::size_t line, std::string_view reason) = 0;
};

// Where and why a list is not one: line counts from 1, and 0 stands for
// the whole text.
struct ImportFailure {
    std::size_t line = 0;
    std::string reason;

    friend bool operator==(const ImportFailure&, const ImportFailure&) = default;
};

struct ImportSummary {
    std::size_t codes = 0;
    // Cheats whose code could not be decoded.
    std::size_t skipped = 0;
    // RetroArch entries with an empty code, such as headings.
    std::size_t withoutCode = 0;
    // RetroArch cheats numbered at or past the count, as the frontend ignores them.
    std::size_t pastCount = 0;
    // Set when the list is unusable; what the sink took is then to be dropped.
    std::optional<ImportFailure> failure;
};

// What the readers of each format share: where codes go and what is counted.
class CodeReading {
public:
    CodeReading(CodeSink& sink, CodePage page, ImportSummary& summary)
        : sink_(sink), page_(page), summary_(summary) {}

    FittedDescription fit(std::string_view utf8) const { return fitDescription(utf8, page_); }
    void take(std::span<const CodePart> parts, const FittedDescription& description, bool enabled) {
        ++summary_.codes;
        sink_.take(parts, description, enabled);
    }
    // Names the cheat on the sink; counting is the caller's, as a RetroArch
    // cheat counts only once the count of cheats is known.
    void skip(std::size_t line, std::string_view reason) { sink_.skip(line, reason); }
    ImportSummary& summary() { return summary_; }
    // Always false, so that a reader can return it.
    bool fail(std::size_t line, std::string reason) {
        summary_.failure = ImportFailure{line, std::move(reason)};
        return false;
    }

private:
    CodeSink& sink_;
    CodePage page_;
    ImportSummary& summary_;
};

// A code as a test or a round trip looks at it, the description already
// fitted into the code page.
struct ImportedCode {
    std::vector<CodePart> parts;
    std::string description;
    bool enabled = true;

    friend bool operator==(const ImportedCode&, const ImportedCode&) = default;
};

// The codes of a whole list at once, with where and why cheats were skipped
// and what was counted.
struct ImportedCodes {
    std::vector<ImportedCode> codes;
    std::vector<ImportFailure> skipped;
    ImportSummary summary;
};

} // namespace tmb
