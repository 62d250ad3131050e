// Whole-process figures of the companion: runs tallowmerebrook-cli and a C
// program that writes the same report in turns, and prints the median wall
// time of each and their ratio, then the companion's peak memory. The
// unformatted floor writes as many bytes as the report, formatting none.
//   tmb_companion_bench CLI SNPRINTF_REPORT STREAMING_FLOOR UNFORMATTED_FLOOR [ROUNDS]

#include "BenchFolder.h"
#include "ChildRun.h"
#include "ProcessMemory.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace tmb::bench {
namespace {

// Runs program on cheat, its standard output to outPath (and -o report
// when report is not empty); a failed run is fatal to the figures.
ChildRun runOnce(const std::string& program, const std::string& cheat, const std::string& report,
                 const char* outPath) {
    std::vector<std::string> arguments{program, cheat};
    if (!report.empty()) {
        arguments.insert(arguments.end(), {"-o", report});
    }
    const ChildRun run = runChild(arguments, outPath);
    if (!run.succeeded) {
        std::fprintf(stderr, "%s failed on %s\n", program.c_str(), cheat.c_str());
        std::exit(1);
    }
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Pair {
    const char* what;
    std::string measured;
    std::string baseline;
    const char* baselineName;
};

// Alternates the two programs, the order flipped each round.
// The report goes to standard output (/dev/null) when report is empty.
void compare(const Pair& pair, const std::string& cheat, const std::string& report,
             std::size_t records, int rounds) {
    std::vector<double> measured;
    std::vector<double> baseline;
    const char* const out = "/dev/null";
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            measured.push_back(runOnce(pair.measured, cheat, report, out).seconds);
        }
        baseline.push_back(runOnce(pair.baseline, cheat, report, out).seconds);
        if (round % 2 != 0) {
            measured.push_back(runOnce(pair.measured, cheat, report, out).seconds);
        }
    }
    const double m = median(measured);
    const double b = median(baseline);
    std::printf("%-52s %9zu records: companion %8.2f ms, %s %8.2f ms, ratio %.2f\n", pair.what,
                records, m * 1e3, pair.baselineName, b * 1e3, m / b);
}

// The same bytes from each of programs, and as many from sizeOnly.
bool sameBytes(const std::vector<std::string>& programs, const std::string& sizeOnly,
               const std::string& cheat, const BenchFolder& folder) {
    std::string first;
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const auto out = folder / ("out" + std::to_string(i) + ".txt");
        runOnce(programs[i], cheat, "", out.c_str());
        std::FILE* file = std::fopen(out.c_str(), "rb");
        std::string bytes;
        char buffer[1 << 16];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
            bytes.append(buffer, got);
        }
        std::fclose(file);
        if (i == 0) {
            first = std::move(bytes);
        } else if (bytes != first) {
            return false;
        }
    }
    const auto out = folder / "size-only.txt";
    runOnce(sizeOnly, cheat, "", out.c_str());
    return std::filesystem::file_size(out) == first.size();
}

// The work is done in child processes, so that this process stays small:
// a child's peak resident memory counts what it held before its exec.
bool sameOutput(const std::vector<std::string>& programs, const std::string& sizeOnly,
                const std::string& cheat, const BenchFolder& folder) {
    return runInChild([&] {
        if (!sameBytes(programs, sizeOnly, cheat, folder)) {
            ::_exit(1);
        }
    });
}

std::string cheatFile(const BenchFolder& folder, const char* name, std::size_t records) {
    runInChild([&] { folder.writeCheatFile(name, records); });
    return (folder / name).string();
}

} // namespace
} // namespace tmb::bench

int main(int argc, char** argv) {
    using namespace tmb::bench;
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: %s CLI SNPRINTF_REPORT STREAMING_FLOOR UNFORMATTED_FLOOR [ROUNDS]\n",
                     argv[0]);
        return 2;
    }
    const std::string cli = argv[1];
    const std::string snprintfReport = argv[2];
    const std::string floor = argv[3];
    const std::string unformatted = argv[4];
    const int rounds = argc > 5 ? std::stoi(argv[5]) : 11;
    // Lines leave before each child is forked, so no child repeats them.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    const BenchFolder disk;
    const BenchFolder memory("/dev/shm");
    const auto million = cheatFile(disk, "million.cht", 1000000);
    const auto hundred = cheatFile(disk, "hundred.cht", 100);
    const auto thousand = cheatFile(disk, "thousand.cht", 1000);
    if (!sameOutput({cli, snprintfReport, floor}, unformatted, million, disk)) {
        std::fprintf(stderr, "the programs do not write the same report\n");
        return 1;
    }
    std::printf("the companion, the snprintf program and the streaming floor write the same "
                "bytes, the unformatted floor as many\n");

    const Pair vsSnprintf{"", cli, snprintfReport, "snprintf program"};
    const Pair vsFloor{"", cli, floor, "streaming floor"};
    const Pair vsUnformatted{"", cli, unformatted, "unformatted floor"};
    auto with = [](Pair pair, const char* what) {
        pair.what = what;
        return pair;
    };
    compare(with(vsSnprintf, "to /dev/null, against the snprintf program"), million, "", 1000000,
            rounds);
    compare(with(vsFloor, "to /dev/null, against the streaming floor"), million, "", 1000000,
            rounds);
    compare(with(vsSnprintf, "-o on tmpfs, against the snprintf program"), million,
            (memory / "report.txt").string(), 1000000, rounds);
    compare(with(vsFloor, "-o on tmpfs, against the streaming floor"), million,
            (memory / "report.txt").string(), 1000000, rounds);
    compare(with(vsUnformatted, "-o on tmpfs, against the unformatted floor"), million,
            (memory / "report.txt").string(), 1000000, rounds);
    compare(with(vsFloor, "-o on disk with fsync, against the streaming floor"), million,
            (disk / "report.txt").string(), 1000000, rounds);
    compare(with(vsUnformatted, "-o on disk with fsync, against the unformatted floor"), million,
            (disk / "report.txt").string(), 1000000, rounds);
    compare(with(vsUnformatted, "to /dev/null, against the unformatted floor"), million, "",
            1000000, rounds);
    compare(with(vsSnprintf, "whole process, against the snprintf program"), thousand, "", 1000,
            rounds * 5);
    compare(with(vsSnprintf, "whole process, against the snprintf program"), hundred, "", 100,
            rounds * 5);

    const auto tenMillion = cheatFile(disk, "ten-million.cht", 10000000);
    compare(with(vsUnformatted, "-o on disk with fsync, against the unformatted floor"), tenMillion,
            (disk / "report.txt").string(), 10000000, rounds);
    const long cliKb = runOnce(cli, tenMillion, "", "/dev/null").peakKb;
    const long floorKb = runOnce(floor, tenMillion, "", "/dev/null").peakKb;
    const long smallKb = runOnce(cli, hundred, "", "/dev/null").peakKb;
    const auto report = (disk / "report.txt").string();
    const long savingKb = runOnce(cli, tenMillion, report, "/dev/null").peakKb;
    const long floorSavingKb = runOnce(unformatted, tenMillion, report, "/dev/null").peakKb;
    std::printf("peak resident memory, 10,000,000 records to /dev/null: companion %.1f MB "
                "(%.1f MB at 100 records), streaming floor %.1f MB\n",
                static_cast<double>(cliKb) / 1024, static_cast<double>(smallKb) / 1024,
                static_cast<double>(floorKb) / 1024);
    std::printf("peak resident memory, 10,000,000 records with -o on disk: companion %.1f MB, "
                "unformatted floor %.1f MB\n",
                static_cast<double>(savingKb) / 1024, static_cast<double>(floorSavingKb) / 1024);
    return 0;
}
