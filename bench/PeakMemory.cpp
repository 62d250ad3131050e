// Prints how much resident memory an extraction and a save take above what
// the process held before, for a generated cheat file:
//   tmb_peak_memory records N        N records of random codes
//   tmb_peak_memory random-bytes MB  MB megabytes of random bytes

#include "BenchFolder.h"
#include "BenchListView.h"
#include "extract/CheatRecord.h"
#include "extract/ExtractCodes.h"
#include "report/CodeReport.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace tmb::bench {
namespace {

constexpr double kMegabyte = 1e6;

// VmRSS or VmHWM of this process, in bytes.
double statusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field)) {
            return std::stod(line.substr(std::strlen(field) + 1)) * 1024;
        }
    }
    return 0;
}

// From here on, VmHWM is the peak since now.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

int measure(const std::filesystem::path& cheat, const BenchFolder& folder) {
    BenchListView view;
    view.input = cheat;
    view.output = folder / "report.txt";
    resetPeak();
    const double idle = statusBytes("VmRSS:");

    extractCodes(view.input, view);
    const double extracting = statusBytes("VmHWM:") - idle;
    const double holding = statusBytes("VmRSS:") - idle;
    writeCodeReport(view);
    const double saving = statusBytes("VmHWM:") - idle;

    const double records = static_cast<double>(view.rows.size());
    std::printf("file %.1f MB, %s records, rows %.1f MB at %zu bytes each\n",
                static_cast<double>(std::filesystem::file_size(cheat)) / kMegabyte,
                view.countText.c_str(), records * kCodeRowLength / kMegabyte, kCodeRowLength);
    std::printf("resident before %.1f MB; above it: peak while extracting %.1f MB, "
                "held after %.1f MB, peak while saving %.1f MB\n",
                idle / kMegabyte, extracting / kMegabyte, holding / kMegabyte, saving / kMegabyte);
    std::printf("peak per million records %.1f MB\n", saving / kMegabyte / (records / 1e6));
    return 0;
}

} // namespace
} // namespace tmb::bench

int main(int argc, char** argv) {
    if (argc != 3 ||
        (std::strcmp(argv[1], "records") != 0 && std::strcmp(argv[1], "random-bytes") != 0)) {
        std::fprintf(stderr, "usage: %s records N | random-bytes MB\n", argv[0]);
        return 2;
    }
    const tmb::bench::BenchFolder folder;
    const auto count = std::stoull(argv[2]);
    const bool records = std::strcmp(argv[1], "records") == 0;
    const auto cheat = folder / (records ? "codes.cht" : "random.cht");
    // A child makes the file, so that its buffers leave no trace in the
    // allocator of the process that measures.
    const pid_t child = ::fork();
    if (child == 0) {
        records ? folder.writeCheatFile("codes.cht", count)
                : folder.writeRandomBytes("random.cht", count * 1000 * 1000);
        std::fflush(nullptr);
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || status != 0) {
        std::fprintf(stderr, "%s: could not make the cheat file\n", argv[0]);
        return 1;
    }
    return tmb::bench::measure(cheat, folder);
}
