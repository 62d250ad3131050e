// Times the window's first fill as a user sees it: each round starts a fresh
// process that shows frmMain, chooses a generated cheat file and clicks
// Extract Codes, and takes the time from the click to the painted list; then
// it clicks once more for the warm second fill. In turns with it, a fresh
// process times the core's extraction alone into a list kept as the window
// keeps it, which bounds what the window can reach. Prints the medians:
//   tmb_first_fill [RECORDS [ROUNDS]]

#include "BenchFolder.h"
#include "BenchListView.h"
#include "OffscreenDefault.h"
#include "WindowBench.h"
#include "extract/ExtractCodes.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Seconds of a first and a second run.
struct Runs {
    double first = -1;
    double second = -1;
};

template <class Code> double secondsOf(Code&& code) {
    const auto start = std::chrono::steady_clock::now();
    code();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The child's side of "window": the first and the second fill.
Runs fillWindow(int argc, char** argv, const char* cheat, std::size_t records) {
    QApplication app(argc, argv);
    tmb::bench::WindowBench window;
    window.chooseInput(cheat);
    const Runs runs{window.extractCodesUntilPainted(), window.extractCodesUntilPainted()};
    if (!window.messages.empty() || window.listedRows() != records) {
        return {};
    }
    return runs;
}

// The child's side of "core": two extractions, the first list kept.
Runs extractInCore(const char* cheat, std::size_t records) {
    tmb::bench::BenchListView first;
    tmb::bench::BenchListView second;
    const Runs runs{secondsOf([&] { tmb::extractCodes(cheat, first); }),
                    secondsOf([&] { tmb::extractCodes(cheat, second); })};
    if (first.rows.size() != records || second.rows.size() != records) {
        return {};
    }
    return runs;
}

// Runs this program as a fresh child in the given mode and reads its figures.
Runs runInChild(const char* mode, const std::string& cheat, std::size_t records) {
    int out[2];
    if (::pipe(out) != 0) {
        return {};
    }
    const std::string count = std::to_string(records);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        ::dup2(out[1], 1);
        ::execl("/proc/self/exe", "tmb_first_fill", mode, cheat.c_str(), count.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(out[0]);
    int status = 0;
    if (child <= 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return {};
    }
    Runs runs;
    if (std::sscanf(text.c_str(), "%lf %lf", &runs.first, &runs.second) != 2) {
        return {};
    }
    return runs;
}

// Qt's notes on standard error (no runtime folder, and the like) would bury
// the figures.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

double medianMs(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2] * 1e3;
}

} // namespace

int main(int argc, char** argv) {
    tmb::bench::useOffscreenWithoutDisplay();
    if (argc == 4) {
        qInstallMessageHandler(quiet);
        const std::string mode = argv[1];
        const std::size_t records = std::stoul(argv[3]);
        const Runs runs = mode == "window" ? fillWindow(argc, argv, argv[2], records)
                                           : extractInCore(argv[2], records);
        if (runs.first < 0) {
            return 1;
        }
        std::printf("%.9f %.9f\n", runs.first, runs.second);
        return 0;
    }
    const std::size_t records = argc > 1 ? std::stoul(argv[1]) : 1000000;
    const int rounds = argc > 2 ? std::stoi(argv[2]) : 11;
    const tmb::bench::BenchFolder folder;
    const auto cheat = folder.writeCheatFile("codes.cht", records).string();
    std::vector<double> first;
    std::vector<double> second;
    std::vector<double> core;
    for (int round = 0; round < rounds; ++round) {
        const Runs window = runInChild("window", cheat, records);
        const Runs alone = runInChild("core", cheat, records);
        if (window.first < 0 || alone.first < 0) {
            std::fprintf(stderr, "%s: not every code was listed\n", argv[0]);
            return 1;
        }
        first.push_back(window.first);
        second.push_back(window.second);
        core.push_back(alone.first);
    }
    const double firstMs = medianMs(first);
    const double secondMs = medianMs(second);
    const double coreMs = medianMs(core);
    std::printf("window fill of %zu records, click to painted list, median of %d fresh processes: "
                "first fill %.1f ms (%.1f ns per record), warm second fill %.1f ms, ratio %.2f\n",
                records, rounds, firstMs, firstMs * 1e6 / static_cast<double>(records), secondMs,
                firstMs / secondMs);
    std::printf("the core's first extraction alone into the same kind of list, fresh process: "
                "%.1f ms, %.2f of the window's first fill\n",
                coreMs, coreMs / firstMs);
    return 0;
}
