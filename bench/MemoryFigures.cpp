/*
 * Prints the memory figures of one extraction and save in decimal megabytes, beside the sizes of
 * the cheat file and its rows.
 */
#include "MemoryFigures.h"

#include "extract/CheatRecord.h"

#include <cstdio>

namespace tmb::bench {

namespace {

constexpr double kMegabyte = 1e6;

} // namespace

void MemoryFigures::print(const std::filesystem::path& cheat, std::size_t rows) const {
    const double records = static_cast<double>(rows);
    std::printf("file %.1f MB, %zu records, rows %.1f MB at %zu bytes each\n",
                static_cast<double>(std::filesystem::file_size(cheat)) / kMegabyte, rows,
                records * kCodeRowLength / kMegabyte, kCodeRowLength);
    std::printf("resident before %.1f MB; above it: peak while extracting %.1f MB, "
                "held after %.1f MB, peak while saving %.1f MB\n",
                before / kMegabyte, (peakExtracting - before) / kMegabyte,
                (heldAfter - before) / kMegabyte, (peakSaving - before) / kMegabyte);
    // Takes the peak up to the end of the save, less the memory held before: 120 MB above it for
    // 2,000,000 rows prints 60.0.
    std::printf("peak per million records %.1f MB\n",
                (peakSaving - before) / kMegabyte / (records / 1e6));
}

} // namespace tmb::bench
