/*
 * Runs the whole path from cheat file to saved report on 100 MB of pseudo-random bytes. The test
 * writes the bytes to a file, extractCodes fills a RowListView from it, and writeCodeReport saves
 * the rows that view holds. Expected rows are built by separate code from the same bytes in
 * memory. A few sampled rows, the exact report size and the last line are checked instead of
 * comparing the full report.
 */
#include "extract/ExtractCodes.h"
#include "faults/RowListView.h"
#include "report/CodeReport.h"
#include "support/ReportText.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace tmb::test {
namespace {

constexpr std::size_t kFileSize = 100 * 1000 * 1000;
// 100,000,000 / 28 gives 3,571,428 whole records and leaves 16 bytes over, which must yield no
// row.
constexpr std::size_t kRecords = kFileSize / 28;

std::vector<std::uint64_t> randomWords() {
    // The fixed seed gives the same words in each run, so a failure can be repeated.
    std::mt19937_64 random(20240601);
    std::vector<std::uint64_t> words(kFileSize / sizeof(std::uint64_t));
    std::generate(words.begin(), words.end(), std::ref(random));
    return words;
}

std::filesystem::path writeFile(const TempDir& dir, std::string_view bytes) {
    const auto path = dir / "random.cht";
    // The stream is a temporary: its destructor flushes and closes the file at the end of this
    // statement, before extractCodes reads it.
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string padded(std::string text, std::size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

// The code row of one record, built here from the record's bytes alone: the
// description up to its first NUL ("N/A" when empty) in 18 columns, four
// spaces, the offset (code word + 3091) in decimal in 10 columns, a space,
// and in upper-case hexadecimal with an even number of digits in 10 columns.
std::string rowOf(const char* record) {
    std::string description(record + 8, 18);
    // With no NUL, find gives npos and the minimum keeps all 18 bytes.
    description.resize(std::min(description.find('\0'), description.size()));
    if (description.empty()) {
        description = "N/A";
    }
    const unsigned offset = static_cast<unsigned char>(record[2]) +
                            static_cast<unsigned char>(record[3]) * 256U + 3091U;
    char hex[16];
    std::snprintf(hex, sizeof(hex), "%X", offset);
    // An odd digit count gets one leading zero: code word 0 gives offset 3091, "C13", hence
    // "0C13"; code word 65535 gives 68626, "10C12", hence "010C12".
    const std::string hexDigits = std::string(std::strlen(hex) % 2, '0') + hex;
    return padded(description, 18) + "    " + padded(std::to_string(offset), 10) + " " +
           padded(hexDigits, 10);
}

// Numbers have at least three digits; each line is the number, two spaces,
// the 43-byte row and CR LF.
std::size_t reportSize(std::size_t rows) {
    std::size_t size = reportOf({}).size() + rows * (2 + 43 + 2);
    // Each pass covers the line numbers of one digit count: 1 to 9, 10 to 99 and so on. For
    // 3,571,428 rows the last pass starts at 1,000,000 and adds 2,571,429 * 7 bytes.
    for (std::size_t from = 1, digits = 1; from <= rows; from *= 10, ++digits) {
        const std::size_t to = std::min(rows, from * 10 - 1);
        size += (to - from + 1) * std::max<std::size_t>(digits, 3);
    }
    return size;
}

std::string lastBytes(const std::filesystem::path& path, std::size_t count) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    in.seekg(-static_cast<std::streamoff>(count), std::ios::end);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    return bytes;
}

TEST(LargeFileTest, HundredMegabytesOfRandomBytesExtractAndSave) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "too slow under the sanitizers; the optimised build runs it";
#endif
    TempDir dir;
    const auto words = randomWords();
    const std::string_view bytes(reinterpret_cast<const char*>(words.data()), kFileSize);
    RowListView view;
    view.input = writeFile(dir, bytes);
    view.output = dir / "random.txt";

    extractCodes(view.input, view);
    ASSERT_EQ(view.messages, std::vector<std::string>{});
    EXPECT_EQ(view.countText, std::to_string(kRecords));
    ASSERT_EQ(view.rows.size(), kRecords);
    // Row 999 carries line number 1000, the first with four digits; the last row would show a
    // record lost or gained at the end.
    for (const std::size_t row :
         {std::size_t{0}, std::size_t{1}, std::size_t{999}, kRecords / 2, kRecords - 1}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(view.rows[row], rowOf(bytes.data() + row * 28));
    }

    writeCodeReport(view);
    EXPECT_EQ(view.messages, std::vector<std::string>{});
    EXPECT_EQ(std::filesystem::file_size(view.output), reportSize(kRecords));
    const std::string lastLine =
        std::to_string(kRecords) + "  " + rowOf(bytes.data() + (kRecords - 1) * 28) + "\r\n";
    EXPECT_EQ(lastBytes(view.output, lastLine.size()), lastLine);
}

} // namespace
} // namespace tmb::test
