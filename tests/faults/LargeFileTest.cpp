#include "extract/ExtractCodes.h"
#include "faults/RowListView.h"
#include "report/CodeReport.h"
#include "support/ReportText.h"
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace tmb::test {
namespace {

constexpr std::size_t kFileSize = 100 * 1000 * 1000;
constexpr std::size_t kRecords = kFileSize / 28;

std::filesystem::path writeRandomFile(const TempDir& dir) {
    std::mt19937_64 random(20240601);
    std::vector<std::uint64_t> words(kFileSize / sizeof(std::uint64_t));
    std::generate(words.begin(), words.end(), std::ref(random));
    const auto path = dir / "random.cht";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(words.data()),
               static_cast<std::streamsize>(kFileSize));
    return path;
}

// Numbers have at least three digits; each line is the number, two spaces,
// the 43-byte row and CR LF.
std::size_t reportSize(std::size_t rows) {
    std::size_t size = reportOf({}).size() + rows * (2 + 43 + 2);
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
    RowListView view;
    view.input = writeRandomFile(dir);
    view.output = dir / "random.txt";

    extractCodes(view.input, view);
    ASSERT_EQ(view.messages, std::vector<std::string>{});
    EXPECT_EQ(view.countText, std::to_string(kRecords));
    ASSERT_EQ(view.rows.size(), kRecords);

    writeCodeReport(view);
    EXPECT_EQ(view.messages, std::vector<std::string>{});
    EXPECT_EQ(std::filesystem::file_size(view.output), reportSize(kRecords));
    const std::string lastLine =
        std::to_string(kRecords) + "  " + std::string(view.rows[kRecords - 1]) + "\r\n";
    EXPECT_EQ(lastBytes(view.output, lastLine.size()), lastLine);
}

} // namespace
} // namespace tmb::test
