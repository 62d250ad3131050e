#include "BenchFolder.h"
#include "BenchListView.h"
#include "OneFwrite.h"
#include "PairedTiming.h"
#include "StringSink.h"
#include "extract/ExtractCodes.h"
#include "report/CodeReport.h"

#include <benchmark/benchmark.h>
#include <string>

namespace tmb::bench {
namespace {

void saveAgainst(benchmark::State& state, bool sync) {
    const auto records = static_cast<std::size_t>(state.range(0));
    const BenchFolder folder;
    BenchListView view;
    view.input = folder.writeCheatFile("codes.cht", records);
    view.output = folder / "codes.txt";
    extractCodes(view.input, view);
    StringSink report;
    writeReportLines(view, report);
    const auto baselinePath = folder / "baseline.txt";

    PairedTiming timing(state);
    for (auto _ : state) {
        timing.turn([&] { writeCodeReport(view); },
                    [&] { writeWithOneFwrite(baselinePath, report.text, sync); });
    }
    timing.report(records);
}

void SaveReportVsFwriteAndSync(benchmark::State& state) {
    saveAgainst(state, true);
}

void SaveReportVsFwrite(benchmark::State& state) {
    saveAgainst(state, false);
}

BENCHMARK(SaveReportVsFwriteAndSync)->Apply(atCheatFileSizes);

BENCHMARK(SaveReportVsFwrite)->Apply(atCheatFileSizes);

} // namespace
} // namespace tmb::bench
