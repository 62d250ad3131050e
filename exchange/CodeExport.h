#pragma once

// The codes of a cheat file as the text cheat file of another emulator,
// written a code at a time so that a file of any size passes through in
// pieces: begin once, then add for each code in order. The text is UTF-8
// with LF line ends on every system.

#include "CheatEntry.h"
#include "text/CodePage.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tmb {

struct ExportCounts {
    std::size_t codes = 0;
    // Descriptions that the format could not hold as they were.
    std::size_t changedDescriptions = 0;
    // Switched-off codes in a format that cannot say "off".
    std::size_t switchedOffWrittenOn = 0;
};

class CodeExport {
public:
    explicit CodeExport(CodePage page) : page_(page) {}
    virtual ~CodeExport() = default;

    // Appends what comes before the first code, given how many codes follow.
    virtual void begin(std::size_t codeCount, std::string& text);
    // Appends the lines of the next code.
    void add(const CheatEntry& entry, std::string& text);
    const ExportCounts& counts() const { return counts_; }

private:
    // Changes what the format cannot hold beyond the changes that every
    // format needs (ExportedDescription.h); true when it changed anything.
    virtual bool fit(std::string& description) const;
    virtual bool saysSwitchedOff() const { return true; }
    // index counts the codes from 0.
    virtual void write(std::size_t index, const CheatEntry& entry, std::string_view description,
                       std::string& text) const = 0;

    CodePage page_;
    ExportCounts counts_;
    // Each code's description in turn, in storage kept from one to the next.
    std::string description_;
};

} // namespace tmb
