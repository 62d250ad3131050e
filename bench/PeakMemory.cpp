// Prints how much resident memory an extraction and a save take above what
// the process held before them, for a generated cheat file:
//   tmb_peak_memory records N        N records of random codes
//   tmb_peak_memory random-bytes MB  MB megabytes of random bytes

#include "BenchFolder.h"
#include "BenchListView.h"
#include "MemoryFigures.h"
#include "ProcessMemory.h"
#include "extract/ExtractCodes.h"
#include "report/CodeReport.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace tmb::bench {
namespace {

void measure(const std::filesystem::path& cheat, const BenchFolder& folder) {
    BenchListView view;
    view.input = cheat;
    view.output = folder / "report.txt";
    MemoryFigures figures;
    resetPeakResident();
    figures.before = residentBytes();
    extractCodes(view.input, view);
    figures.peakExtracting = peakResidentBytes();
    figures.heldAfter = residentBytes();
    writeCodeReport(view);
    figures.peakSaving = peakResidentBytes();
    figures.print(cheat, view.rows.size());
}

} // namespace
} // namespace tmb::bench

int main(int argc, char** argv) {
    const bool records = argc == 3 && std::strcmp(argv[1], "records") == 0;
    const bool randomBytes = argc == 3 && std::strcmp(argv[1], "random-bytes") == 0;
    if (!records && !randomBytes) {
        std::fprintf(stderr, "usage: %s records N | random-bytes MB\n", argv[0]);
        return 2;
    }
    const tmb::bench::BenchFolder folder;
    const auto count = std::stoull(argv[2]);
    const auto cheat = folder / "codes.cht";
    const bool made = tmb::bench::runInChild([&] {
        records ? folder.writeCheatFile("codes.cht", count)
                : folder.writeRandomBytes("codes.cht", count * 1000 * 1000);
    });
    if (!made) {
        std::fprintf(stderr, "%s: could not make the cheat file\n", argv[0]);
        return 1;
    }
    tmb::bench::measure(cheat, folder);
    return 0;
}
