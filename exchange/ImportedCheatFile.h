#pragma once

#include "ImportedCodes.h"
#include "files/ByteSink.h"
#include "text/CodePage.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tmb {

// Writes each code as it comes as one 28-byte record per part, switched off
// where the code is off, to a sink of bytes (a safe save), and counts what
// had to change in the descriptions. Skipped cheats are for a subclass to
// name.
class CheatFileWriter : public CodeSink {
public:
    explicit CheatFileWriter(ByteSink& out) : out_(out) {}

    void take(std::span<const CodePart> parts, const FittedDescription& description,
              bool enabled) override;
    void skip(std::size_t, std::string_view) override {}

    std::size_t records() const { return records_; }
    // Descriptions cut to fit in 18 bytes, or at a NUL.
    std::size_t cut() const { return cut_; }
    // Descriptions with characters the code page lacks, now "?".
    std::size_t replaced() const { return replaced_; }

private:
    ByteSink& out_;
    std::size_t records_ = 0;
    std::size_t cut_ = 0;
    std::size_t replaced_ = 0;
};

struct ImportedCheatFile {
    // One 28-byte record per part of each code, in order.
    std::string records;
    std::size_t cut = 0;
    std::size_t replaced = 0;
    ImportSummary summary;
};

// The records of a whole list at once, descriptions in the code page; no
// records when the list is refused.
ImportedCheatFile importCheatFile(std::string_view text, CodePage page);

} // namespace tmb
