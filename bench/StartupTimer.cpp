// Times, from fork to the first painted window, the start of the window
// against two minimal Qt Widgets programs, one empty fixed-size window and
// one QLabel with a text, in turns, and prints the median of each and the
// ratios:
//   tmb_startup PROBE [ROUNDS]

#include "OffscreenDefault.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Seconds from fork until the probe reports its window painted; negative on failure.
double startSeconds(const char* probe, const char* mode) {
    int signal[2];
    if (::pipe(signal) != 0) {
        return -1;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(signal[0]);
        const std::string fd = std::to_string(signal[1]);
        ::execl(probe, probe, mode, fd.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(signal[1]);
    char shown = 0;
    const bool painted = child > 0 && ::read(signal[0], &shown, 1) == 1;
    const auto end = std::chrono::steady_clock::now();
    ::close(signal[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return painted ? std::chrono::duration<double>(end - start).count() : -1;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROBE [ROUNDS]\n", argv[0]);
        return 2;
    }
    const int rounds = argc > 2 ? std::stoi(argv[2]) : 21;
    tmb::bench::useOffscreenWithoutDisplay();
    std::vector<double> window;
    std::vector<double> minimal;
    std::vector<double> label;
    for (int round = 0; round < rounds; ++round) {
        window.push_back(startSeconds(argv[1], "window"));
        minimal.push_back(startSeconds(argv[1], "minimal"));
        label.push_back(startSeconds(argv[1], "label"));
    }
    if (std::min({*std::min_element(window.begin(), window.end()),
                  *std::min_element(minimal.begin(), minimal.end()),
                  *std::min_element(label.begin(), label.end())}) < 0) {
        std::fprintf(stderr, "%s: a probe did not show its window\n", argv[0]);
        return 1;
    }
    const double windowMs = median(window) * 1e3;
    const double minimalMs = median(minimal) * 1e3;
    const double labelMs = median(label) * 1e3;
    std::printf("start-up to the first painted window, median of %d: window %.1f ms, minimal Qt "
                "Widgets program %.1f ms, ratio %.2f\n",
                rounds, windowMs, minimalMs, windowMs / minimalMs);
    std::printf("start-up to the first painted window, median of %d: window %.1f ms, one-QLabel "
                "Qt Widgets program %.1f ms, ratio %.2f\n",
                rounds, windowMs, labelMs, windowMs / labelMs);
    return 0;
}
