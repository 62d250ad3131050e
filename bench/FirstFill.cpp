// Times the window's first fill as a user sees it: each round starts a fresh
// process that shows frmMain, chooses a generated cheat file and clicks
// Extract Codes, and takes the time from the click to the painted list; then
// it clicks once more for the warm second fill. Prints the median of each:
//   tmb_first_fill [RECORDS [ROUNDS]]

#include "BenchFolder.h"
#include "OffscreenDefault.h"
#include "WindowBench.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Fills {
    double first = -1;
    double second = -1;
};

// The child's side: prints the seconds of the first and the second fill.
int fillOnce(int argc, char** argv, const char* cheat, std::size_t records) {
    QApplication app(argc, argv);
    tmb::bench::WindowBench window;
    window.chooseInput(cheat);
    const double first = window.extractCodesUntilPainted();
    const double second = window.extractCodesUntilPainted();
    if (!window.messages.empty() || window.listedRows() != records) {
        return 1;
    }
    std::printf("%.9f %.9f\n", first, second);
    return 0;
}

// Runs this program as a fresh child on the cheat file and reads its figures.
Fills fillInChild(const char* self, const std::string& cheat, std::size_t records) {
    int out[2];
    if (::pipe(out) != 0) {
        return {};
    }
    const std::string count = std::to_string(records);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        ::dup2(out[1], 1);
        ::execl(self, self, "child", cheat.c_str(), count.c_str(), static_cast<char*>(nullptr));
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
    Fills fills;
    if (std::sscanf(text.c_str(), "%lf %lf", &fills.first, &fills.second) != 2) {
        return {};
    }
    return fills;
}

// Qt's notes on standard error (no runtime folder, and the like) would bury
// the figures.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    tmb::bench::useOffscreenWithoutDisplay();
    if (argc == 4 && std::string(argv[1]) == "child") {
        qInstallMessageHandler(quiet);
        return fillOnce(argc, argv, argv[2], std::stoul(argv[3]));
    }
    const std::size_t records = argc > 1 ? std::stoul(argv[1]) : 1000000;
    const int rounds = argc > 2 ? std::stoi(argv[2]) : 11;
    const tmb::bench::BenchFolder folder;
    const auto cheat = folder.writeCheatFile("codes.cht", records).string();
    std::vector<double> first;
    std::vector<double> second;
    for (int round = 0; round < rounds; ++round) {
        const Fills fills = fillInChild("/proc/self/exe", cheat, records);
        if (fills.first < 0) {
            std::fprintf(stderr, "%s: the window did not list every code\n", argv[0]);
            return 1;
        }
        first.push_back(fills.first);
        second.push_back(fills.second);
    }
    const double firstMs = median(first) * 1e3;
    const double secondMs = median(second) * 1e3;
    std::printf("window fill of %zu records, click to painted list, median of %d fresh processes: "
                "first fill %.1f ms (%.1f ns per record), warm second fill %.1f ms, ratio %.2f\n",
                records, rounds, firstMs, firstMs * 1e6 / static_cast<double>(records), secondMs,
                firstMs / secondMs);
    return 0;
}
