#include "BenchFolder.h"
#include "BenchListView.h"
#include "PairedTiming.h"
#include "extract/ExtractCodes.h"
#include "report/CodeReport.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace tmb::bench {
namespace {

class StringSink final : public ByteSink {
public:
    void write(std::string_view bytes) override { text += bytes; }
    std::string text;
};

// The plain way to save: the finished bytes, one fwrite; with sync, also
// flushed to the disk as the report writer does before it renames.
void writeWithOneFwrite(const std::filesystem::path& path, const std::string& bytes, bool sync) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    if (sync) {
        std::fflush(file);
        ::fsync(::fileno(file));
    }
    std::fclose(file);
}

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

BENCHMARK(SaveReportVsFwriteAndSync)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(SaveReportVsFwrite)
    ->Arg(1000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tmb::bench
