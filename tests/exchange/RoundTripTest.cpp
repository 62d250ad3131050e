/*
 * Exports random cheat files and imports the text again, to show that both directions agree in
 * each format. RandomCheatFile makes the entries, exportCodes writes them, and importedEntries
 * reads the text back into entries through the raw records. expectedDescription models what a
 * format does to a description, and the test uses it both to compare the descriptions and to work
 * out the changed count that the export must report.
 */
#include "exchange/CheatEntry.h"
#include "exchange/CodeList.h"
#include "exchange/ExportedCodes.h"
#include "exchange/ImportedCheatFile.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace tmb {
namespace {

// The bytes windows-1252 prints: no control, no undefined 81 8D 8F 90 9D.
std::vector<char> printableBytes() {
    std::vector<char> bytes;
    // An int counter, because an 8-bit one could never pass 0xFF and the loop would not end. The
    // six bytes left out would turn into spaces or U+FFFD, which expectedDescription does not
    // model.
    for (int b = 0x20; b <= 0xFF; ++b) {
        if (b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D) {
            bytes.push_back(static_cast<char>(b));
        }
    }
    return bytes;
}

// A source of random entries. The generator carries on from one next() to the following, so a file
// depends on the seed and on the number of files taken before it.
class RandomCheatFile {
public:
    explicit RandomCheatFile(unsigned seed) : random_(seed) {}

    std::vector<CheatEntry> next() {
        std::vector<CheatEntry> entries(number(1, 30));
        for (CheatEntry& entry : entries) {
            entry.enabled = number(0, 1) == 1;
            entry.value = static_cast<std::uint8_t>(number(0, 0xFF));
            entry.bank = static_cast<std::uint8_t>(number(0, 0xFF));
            entry.address = static_cast<std::uint16_t>(number(0, 0xFFFF));
            // None of the formats carries the previous value, so the test does not compare it.
            entry.previous = static_cast<std::uint8_t>(number(0, 0xFF));
            entry.description = description();
        }
        return entries;
    }

private:
    // Both bounds are included. It draws std::size_t, as the standard distribution does not allow
    // 8-bit types; callers narrow the result.
    std::size_t number(std::size_t low, std::size_t high) {
        return std::uniform_int_distribution<std::size_t>(low, high)(random_);
    }

    // Spaces and quotes often, so that the formats' changes show.
    std::string description() {
        std::string text(number(0, kDescriptionSize), ' ');
        for (char& c : text) {
            const std::size_t pick = number(0, 9);
            // Of ten picks one is a space, one a quote and eight come from printable_, which holds
            // both of them as well.
            c = pick == 0 ? ' ' : pick == 1 ? '"' : printable_[number(0, printable_.size() - 1)];
        }
        return text;
    }

    std::mt19937 random_;
    const std::vector<char> printable_ = printableBytes();
};

// What each format's export does to a description (ExportedDescription.h
// and the writers' headers), for printable windows-1252 bytes.
std::string expectedDescription(ExportFormat format, const std::string& description) {
    if (format == ExportFormat::Snes9x) {
        // Finds nothing in an empty or all-space description. That has to return early, since
        // substr() throws when it starts at npos.
        const auto first = description.find_first_not_of(' ');
        if (first == std::string::npos) {
            return {};
        }
        std::string text;
        for (const char c :
             description.substr(first, description.find_last_not_of(' ') + 1 - first)) {
            // Looks at the text built so far, not at the input, so a run of slashes is split all
            // along: "///" becomes "/ / /".
            if (c == '/' && text.ends_with('/')) {
                text += ' ';
            }
            text += c;
        }
        // The spaces put between slashes can take it past the 18 bytes that
        // the import keeps.
        return text.substr(0, kDescriptionSize);
    }
    if (format == ExportFormat::RetroArch) {
        std::string text = description;
        std::replace(text.begin(), text.end(), '"', '\'');
        return text;
    }
    return description;
}

std::vector<CheatEntry> importedEntries(const std::string& text) {
    const ImportedCheatFile file = importCheatFile(text, CodePage::Windows1252);
    // EXPECT rather than ASSERT, which returns without a value and so cannot stand in a function
    // that returns one. After a failure the caller's size check ends the test.
    EXPECT_FALSE(file.summary.failure)
        << file.summary.failure->line << ": " << file.summary.failure->reason;
    const std::string& records = file.records;
    std::vector<CheatEntry> entries;
    for (std::size_t at = 0; at + kRecordSize <= records.size(); at += kRecordSize) {
        entries.push_back(
            readCheatEntry(std::span<const char, kRecordSize>(records.data() + at, kRecordSize)));
    }
    return entries;
}

struct FormatCase {
    const char* name;
    ExportFormat format;
    // Fixed, so that a failing run can be repeated with the same standard library.
    unsigned seed;

    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
};

class RoundTripTest : public testing::TestWithParam<FormatCase> {};

TEST_P(RoundTripTest, RandomCheatFilesReadBackAsExported) {
    const ExportFormat format = GetParam().format;
    RandomCheatFile files(GetParam().seed);
    for (int file = 0; file < 400; ++file) {
        const auto entries = files.next();
        const ExportedCodes exported = exportCodes(format, entries, CodePage::Windows1252);
        const auto back = importedEntries(exported.text);
        SCOPED_TRACE(exported.text);
        // Has to stop the test on a mismatch, because the loop below indexes back with the
        // positions of entries.
        ASSERT_EQ(back.size(), entries.size());
        std::size_t changed = 0;
        std::size_t off = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const auto expected = expectedDescription(format, entries[i].description);
            EXPECT_EQ(back[i].value, entries[i].value);
            EXPECT_EQ(back[i].address, entries[i].address);
            EXPECT_EQ(back[i].bank, entries[i].bank);
            // Par text has no state, so its codes all read back as on.
            EXPECT_EQ(back[i].enabled, format == ExportFormat::Par || entries[i].enabled);
            EXPECT_EQ(back[i].description, expected);
            // A description that was cut still counts as changed: the first space added between
            // slashes stands where the original had a slash, at index 17 or lower.
            changed += expected != entries[i].description ? 1 : 0;
            off += entries[i].enabled ? 0 : 1;
        }
        EXPECT_EQ(exported.counts.changedDescriptions, changed);
        EXPECT_EQ(exported.counts.switchedOffWrittenOn, format == ExportFormat::Par ? off : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTripTest,
                         testing::Values(FormatCase{"Par", ExportFormat::Par, 17},
                                         FormatCase{"Snes9x", ExportFormat::Snes9x, 29},
                                         FormatCase{"RetroArch", ExportFormat::RetroArch, 41}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tmb
