/*
 * Times extractCodes against a plain listing of the same cheat file, made with one fread and an
 * snprintf per row, with the two run in turns. Before the timing starts, one extraction fills a
 * view and the baseline's rows are compared with it; a difference skips the benchmark with an
 * error. Each cheat file is made on first use and found again by its record count.
 */
#include "BenchFolder.h"
#include "BenchListView.h"
#include "PairedTiming.h"
#include "extract/CheatRecord.h"
#include "extract/ExtractCodes.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace tmb::bench {
namespace {

// The plain way to list the codes: read the file whole, then format each
// row with one snprintf. Hands each row to sink.
template <class Sink> void snprintfRows(const std::filesystem::path& path, Sink&& sink) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::fseek(file, 0, SEEK_END);
    const auto size = static_cast<std::size_t>(std::ftell(file));
    std::fseek(file, 0, SEEK_SET);
    const auto bytes = std::make_unique_for_overwrite<char[]>(size);
    const std::size_t got = std::fread(bytes.get(), 1, size, file);
    std::fclose(file);

    char row[kCodeRowLength + 1];
    // A tail shorter than kRecordSize is left out, and after a short read only the whole records
    // that arrived are listed.
    for (std::size_t at = 0; at + kRecordSize <= got; at += kRecordSize) {
        const char* record = bytes.get() + at;
        const char* text = record + kDescriptionOffset;
        // strnlen stops at the end of the field, so a description that fills it needs no
        // terminating zero.
        int length = static_cast<int>(strnlen(text, kDescriptionSize));
        if (length == 0) {
            text = "N/A";
            length = 3;
        }
        // The code word is little-endian: bytes 34 12 give 0x1234. Without the casts, a byte from
        // 0x80 up could sign-extend and spoil the sum.
        const auto word = static_cast<unsigned char>(record[kCodeWordOffset]) |
                          static_cast<unsigned char>(record[kCodeWordOffset + 1]) << 8;
        const long long offset = word + kOffsetBase;
        const int hexDigits = offset > 0xFFFF ? 6 : 4;
        // The empty string pads the hex column to ten: 0x1234 takes four digits and six blanks, an
        // offset above 0xFFFF six digits and four blanks.
        std::snprintf(row, sizeof row, "%-18.*s    %-10lld %0*llX%*s", length, text, offset,
                      hexDigits, offset, 10 - hexDigits, "");
        sink(std::string_view(row, kCodeRowLength));
    }
}

const std::filesystem::path& cheatFile(std::size_t records) {
    static const BenchFolder folder;
    static std::vector<std::pair<std::size_t, std::filesystem::path>> made;
    for (const auto& [count, path] : made) {
        if (count == records) {
            return path;
        }
    }
    made.emplace_back(records,
                      folder.writeCheatFile("codes-" + std::to_string(records) + ".cht", records));
    // The reference holds until a call with a new count grows the vector, which may move the
    // paths.
    return made.back().second;
}

bool baselineListsTheSameRows(const std::filesystem::path& path, const BenchListView& view) {
    std::size_t row = 0;
    bool same = true;
    snprintfRows(path, [&](std::string_view text) { same = same && view.rows[row++] == text; });
    // The count catches a baseline that stops early, whose rows all matched as far as they went.
    return same && row == view.rows.size();
}

void ExtractCodes(benchmark::State& state) {
    const auto records = static_cast<std::size_t>(state.range(0));
    const auto& path = cheatFile(records);
    BenchListView view;
    extractCodes(path, view);
    if (!baselineListsTheSameRows(path, view)) {
        state.SkipWithError("the baseline lists other rows");
        return;
    }

    PairedTiming timing(state);
    for (auto _ : state) {
        timing.turn([&] { extractCodes(path, view); },
                    [&] {
                        snprintfRows(path, [](std::string_view row) {
                            // Uses the row, so that the compiler cannot drop the formatting as
                            // unused work.
                            benchmark::DoNotOptimize(row.data());
                        });
                    });
    }
    timing.report(records);
}

BENCHMARK(ExtractCodes)->Apply(atCheatFileSizes);

} // namespace
} // namespace tmb::bench
