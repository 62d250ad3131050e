#include "BenchFolder.h"
#include "BenchListView.h"
#include "ChildRun.h"
#include "OffscreenDefault.h"
#include "OneFwrite.h"
#include "PairedTiming.h"
#include "StringSink.h"
#include "WindowBench.h"
#include "extract/ExtractCodes.h"
#include "report/CodeReport.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace tmb::bench {
namespace {

bool listsEveryRow(benchmark::State& state, const WindowBench& window, std::size_t records) {
    if (!window.messages.empty() || window.listedRows() != records) {
        state.SkipWithError("the window did not list every code");
        return false;
    }
    return true;
}

// Extract Codes in the window, list and repaint included, against the core
// extraction alone into a view that keeps the rows the same way.
void FillWindow(benchmark::State& state) {
    const auto records = static_cast<std::size_t>(state.range(0));
    const BenchFolder folder;
    const auto cheat = folder.writeCheatFile("codes.cht", records);
    WindowBench window;
    window.chooseInput(cheat);
    window.extractCodes();
    if (!listsEveryRow(state, window, records)) {
        return;
    }
    BenchListView core;

    PairedTiming timing(state);
    for (auto _ : state) {
        timing.turn([&] { window.extractCodes(); }, [&] { extractCodes(cheat, core); });
    }
    timing.report(records);
}

// Lists the cheat file in the window, with an output file beside it.
bool listForSaving(benchmark::State& state, WindowBench& window, const BenchFolder& folder,
                   const std::filesystem::path& cheat) {
    window.chooseInput(cheat);
    window.chooseOutput(folder / "codes.txt");
    window.extractCodes();
    return listsEveryRow(state, window, static_cast<std::size_t>(state.range(0)));
}

// Save to File! from the window's list against one fwrite of the same bytes.
void saveWindowAgainst(benchmark::State& state, bool sync) {
    const auto records = static_cast<std::size_t>(state.range(0));
    const BenchFolder folder;
    const auto cheat = folder.writeCheatFile("codes.cht", records);
    WindowBench window;
    if (!listForSaving(state, window, folder, cheat)) {
        return;
    }
    BenchListView core;
    extractCodes(cheat, core);
    StringSink report;
    writeReportLines(core, report);
    const auto baselinePath = folder / "baseline.txt";

    PairedTiming timing(state);
    for (auto _ : state) {
        timing.turn([&] { window.save(); },
                    [&] { writeWithOneFwrite(baselinePath, report.text, sync); });
    }
    timing.report(records);
}

void SaveWindowVsFwriteAndSync(benchmark::State& state) {
    saveWindowAgainst(state, true);
}

void SaveWindowVsFwrite(benchmark::State& state) {
    saveWindowAgainst(state, false);
}

// Save to File! from the window's list against the streaming floor: a C
// program that streams the cheat file and writes, syncs and renames the
// same report, run as a process of its own.
void SaveWindowVsStreamingFloor(benchmark::State& state) {
    const auto records = static_cast<std::size_t>(state.range(0));
    const BenchFolder folder;
    const auto cheat = folder.writeCheatFile("codes.cht", records);
    WindowBench window;
    if (!listForSaving(state, window, folder, cheat)) {
        return;
    }
    const std::vector<std::string> floor{TMB_STREAMING_FLOOR, cheat.string(), "-o",
                                         (folder / "floor.txt").string()};

    PairedTiming timing(state);
    for (auto _ : state) {
        timing.turn([&] { window.save(); },
                    [&] {
                        if (!runChild(floor, "/dev/null").succeeded) {
                            state.SkipWithError("the streaming floor failed");
                        }
                    });
    }
    timing.report(records);
}

BENCHMARK(FillWindow)->Apply(atCheatFileSizes);
BENCHMARK(SaveWindowVsFwriteAndSync)->Apply(atCheatFileSizes);
BENCHMARK(SaveWindowVsFwrite)->Apply(atCheatFileSizes);
BENCHMARK(SaveWindowVsStreamingFloor)->Apply(atCheatFileSizes);

} // namespace
} // namespace tmb::bench

int main(int argc, char** argv) {
    tmb::bench::useOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
