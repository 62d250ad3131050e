/*
 * Turns a code list, fed in pieces, into codes handed to a sink. take cuts the pieces into lines
 * and keeps only an unfinished line between calls; takeLine picks the format's reader at the first
 * line that says anything and gives it that line and the ones after it. finish must follow the
 * last piece, since it takes a last line that has no LF and lets the reader close. Once failed_ is
 * set, no more lines are read.
 */
#include "CodeList.h"

#include "CodeListFormat.h"
#include "ParListReader.h"
#include "RetroArchCheatReader.h"
#include "Snes9xCheatReader.h"
#include "TextLines.h"
#include "text/Digits.h"

#include <variant>

namespace tmb {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kUsualLineRoom = 256;

// Before the first line that says anything.
struct NoReaderYet {
    bool take(std::size_t, std::string_view) { return true; }
    // Succeeds, so that a list of only blank lines and comments gets as far as the check for
    // having no code.
    bool finish() { return true; }
    std::size_t bytesHeld() const { return 0; }
};

} // namespace

// The reader of the list's format, chosen at its first line that says
// anything.
class CodeListReader::Lines {
public:
    std::variant<NoReaderYet, ParListReader, Snes9xCheatReader, RetroArchCheatReader> reader;
};

CodeListReader::CodeListReader(CodeSink& sink, CodePage page, std::uint64_t size)
    : lines_(std::make_unique<Lines>()), reading_(sink, page, summary_), size_(size) {
    // Room for the usual line that straddles two pieces, so that what is
    // held depends on the longest such line only.
    partial_.reserve(kUsualLineRoom);
}

CodeListReader::~CodeListReader() = default;

bool CodeListReader::take(std::string_view piece) {
    while (!failed_ && !piece.empty()) {
        const auto end = piece.find('\n');
        const auto line = piece.substr(0, end);
        // Checked before anything is appended, so partial_ never outgrows the limit: with 65530
        // bytes held, 6 more pass and 7 are refused. The CR of a CR LF counts too.
        if (partial_.size() + line.size() > kLongestListLine) {
            // takeLine has not counted this line yet, hence the + 1.
            failed_ = !reading_.fail(lineNumber_ + 1, "the line is longer than " +
                                                          decimal(kLongestListLine) + " bytes");
            break;
        }
        if (end == std::string_view::npos) {
            partial_ += line;
            break;
        }
        // A line that lies whole within the piece is passed on as a view of it, without a copy.
        if (partial_.empty()) {
            failed_ = !takeLine(line);
        } else {
            partial_ += line;
            failed_ = !takeLine(partial_);
            partial_.clear();
        }
        piece.remove_prefix(end + 1);
    }
    return !failed_;
}

bool CodeListReader::takeLine(std::string_view line) {
    ++lineNumber_;
    if (lineNumber_ == 1 && line.starts_with(kByteOrderMark)) {
        line.remove_prefix(kByteOrderMark.size());
    }
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    auto& reader = lines_->reader;
    if (std::holds_alternative<NoReaderYet>(reader)) {
        // Such lines are counted all the same, so that later line numbers match the file.
        if (isBlankOrComment(line)) {
            return true;
        }
        switch (codeListFormatOf(line)) {
        case CodeListFormat::Snes9x:
            reader.emplace<Snes9xCheatReader>(reading_);
            break;
        case CodeListFormat::RetroArch:
            reader.emplace<RetroArchCheatReader>(reading_, size_);
            break;
        case CodeListFormat::ParList:
            reader.emplace<ParListReader>(reading_);
            break;
        }
    }
    // The line that chose the format goes to its new reader as well, as it may already hold a
    // code.
    return std::visit([&](auto& r) { return r.take(lineNumber_, line); }, reader);
}

ImportSummary CodeListReader::finish() {
    if (!failed_ && !partial_.empty()) {
        failed_ = !takeLine(partial_);
        partial_.clear();
    }
    if (!failed_) {
        failed_ = !std::visit([](auto& r) { return r.finish(); }, lines_->reader);
    }
    if (!failed_ && summary_.codes == 0) {
        reading_.fail(0, "there is no code in it");
    }
    return summary_;
}

std::size_t CodeListReader::bytesHeld() const {
    // The capacity, not the size, because clear keeps the storage.
    return partial_.capacity() +
           std::visit([](const auto& r) { return r.bytesHeld(); }, lines_->reader);
}

void CodeCollector::take(std::span<const CodePart> parts, const FittedDescription& description,
                         bool enabled) {
    codes_.codes.push_back(
        {{parts.begin(), parts.end()}, std::string(description.text()), enabled});
}

void CodeCollector::skip(std::size_t line, std::string_view reason) {
    codes_.skipped.push_back({line, std::string(reason)});
}

ImportedCodes readCodeList(std::string_view text, CodePage page) {
    ImportedCodes codes;
    CodeCollector collector(codes);
    CodeListReader reader(collector, page, text.size());
    // The result can be dropped, as finish skips the remaining steps after a failure and returns
    // the summary either way.
    reader.take(text);
    codes.summary = reader.finish();
    return codes;
}

} // namespace tmb
