#pragma once

// A list of codes from another emulator, read as it streams in: pieces of
// text go in, each code goes to a CodeSink as soon as it is whole, and what
// is held does not grow with the list (but for a RetroArch file's slots).

#include "ImportedCodes.h"
#include "text/CodePage.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace tmb {

// No line of a list is longer: a longer one is refused rather than held.
inline constexpr std::size_t kLongestListLine = 65536;

// Reads a PAR/Game Genie list, a snes9x or a RetroArch cheat file, the
// format told from the content (CodeListFormat.h). A UTF-8 byte order mark
// at the start is skipped, and a line may end in LF or CR LF. A list without
// a single code to import is refused too.
class CodeListReader {
public:
    // size is the whole list's, in bytes.
    CodeListReader(CodeSink& sink, CodePage page, std::uint64_t size);
    ~CodeListReader();
    CodeListReader(const CodeListReader&) = delete;
    CodeListReader& operator=(const CodeListReader&) = delete;

    // The next piece of the list; false once the list is refused.
    bool take(std::string_view piece);
    // Once the last piece is in: the counts, or why the list is refused.
    ImportSummary finish();
    // What the reader holds beyond its own size: the start of a line that
    // straddles two pieces, and the reader's parts and slots.
    std::size_t bytesHeld() const;

private:
    class Lines;

    bool takeLine(std::string_view line);

    std::unique_ptr<Lines> lines_;
    ImportSummary summary_;
    CodeReading reading_;
    std::uint64_t size_;
    std::size_t lineNumber_ = 0;
    bool failed_ = false;
    std::string partial_;
};

// Keeps every code and skipped cheat a reader gives it, for a list read at
// once.
class CodeCollector final : public CodeSink {
public:
    explicit CodeCollector(ImportedCodes& codes) : codes_(codes) {}

    void take(std::span<const CodePart> parts, const FittedDescription& description,
              bool enabled) override;
    void skip(std::size_t line, std::string_view reason) override;

private:
    ImportedCodes& codes_;
};

// The whole list at once, each description fitted into page.
ImportedCodes readCodeList(std::string_view text, CodePage page = CodePage::Utf8);

} // namespace tmb
