#pragma once

#include <cstddef>
#include <filesystem>

namespace tmb::bench {

// Resident memory around one extraction and save, in bytes.
struct MemoryFigures {
    double before = 0;
    double peakExtracting = 0;
    double heldAfter = 0;
    double peakSaving = 0;

    // Prints the figures above the memory held before, in megabytes.
    void print(const std::filesystem::path& cheat, std::size_t rows) const;
};

} // namespace tmb::bench
