// Prints how much resident memory Extract Codes and Save to File! take in the
// window, above the idle shown window, for N generated records:
//   tmb_window_peak_memory N

#include "BenchFolder.h"
#include "MemoryFigures.h"
#include "OffscreenDefault.h"
#include "ProcessMemory.h"
#include "WindowBench.h"

#include <QApplication>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s N\n", argv[0]);
        return 2;
    }
    const tmb::bench::BenchFolder folder;
    const auto records = std::stoull(argv[1]);
    const auto cheat = folder / "codes.cht";
    // Generating the file in a child keeps the generator's own allocations out of this process's
    // resident figures.
    if (!tmb::bench::runInChild([&] { folder.writeCheatFile("codes.cht", records); })) {
        std::fprintf(stderr, "%s: could not make the cheat file\n", argv[0]);
        return 1;
    }

    tmb::bench::useOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    tmb::bench::WindowBench window;
    window.chooseInput(cheat);
    window.chooseOutput(folder / "codes.txt");

    tmb::bench::MemoryFigures figures;
    tmb::bench::resetPeakResident();
    // Taken once the window is shown and both names are chosen, so the baseline already includes
    // everything but the two measured steps.
    figures.before = tmb::bench::residentBytes();
    window.extractCodes();
    figures.peakExtracting = tmb::bench::peakResidentBytes();
    figures.heldAfter = tmb::bench::residentBytes();
    window.save();
    // The peak is not reset after extraction, so this figure spans both steps.
    figures.peakSaving = tmb::bench::peakResidentBytes();
    // Checked only after the last reading, so the checks cannot disturb the figures.
    if (!window.messages.empty() || window.listedRows() != records) {
        std::fprintf(stderr, "%s: the window did not list the codes\n", argv[0]);
        return 1;
    }
    figures.print(cheat, window.listedRows());
    return 0;
}
