#include "BenchFolder.h"
#include "BenchListView.h"
#include "OneFwrite.h"
#include "PairedTiming.h"
#include "StringSink.h"
#include "extract/ExtractCodes.h"
#include "report/CodeReport.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <string>

namespace tmb::bench {
namespace {

// Takes the report's bytes and drops them, so that only the formatting is
// timed.
class DiscardingSink final : public ByteSink {
public:
    void write(std::string_view) override {}
};

double secondsToFormat(BenchListView& view) {
    const auto start = std::chrono::steady_clock::now();
    DiscardingSink sink;
    writeReportLines(view, sink);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// With sync, the save and its baseline write beside the working folder,
// which is on a disk where the temporary folder may be in memory: only a
// disk shows how much of the fsync the save overlaps with its formatting.
// serial_ratio is what the save would measure if formatting and writing to
// the disk took turns: formatting alone plus the baseline, over the
// baseline; a ratio below it is the overlap.
void saveAgainst(benchmark::State& state, bool sync) {
    const auto records = static_cast<std::size_t>(state.range(0));
    const BenchFolder folder = sync ? BenchFolder(std::filesystem::current_path()) : BenchFolder();
    BenchListView view;
    view.input = folder.writeCheatFile("codes.cht", records);
    view.output = folder / "codes.txt";
    extractCodes(view.input, view);
    StringSink report;
    writeReportLines(view, report);
    const auto baselinePath = folder / "baseline.txt";

    PairedTiming timing(state);
    double formatting = 0;
    for (auto _ : state) {
        timing.turn([&] { writeCodeReport(view); },
                    [&] { writeWithOneFwrite(baselinePath, report.text, sync); });
        formatting += secondsToFormat(view);
    }
    timing.report(records);
    const double formattingPerRecord =
        formatting * 1e9 / (static_cast<double>(state.iterations()) * static_cast<double>(records));
    const double baselinePerRecord = state.counters["baseline_ns_per_record"];
    state.counters["formatting_ns_per_record"] = formattingPerRecord;
    state.counters["serial_ratio"] = (formattingPerRecord + baselinePerRecord) / baselinePerRecord;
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
