// Whole-process figures of --export and --import: for each format, the
// companion and exchange_floor (a C program that formats the same text and
// parses the same lines, with the same fsync and rename) run in turns on a
// generated cheat file and on the companion's own export of it; prints each
// mode's median time, its ratio to the floor, its instructions a code
// (callgrind, when valgrind is on the PATH) and its peak memory.
//   tmb_exchange_bench CLI FLOOR [ROUNDS [INSTRUCTION_RECORDS]]

#include "BenchFolder.h"
#include "ChildRun.h"
#include "ProcessMemory.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace tmb::bench {
namespace {

// cheatRecords places its fields by byte number within this size: the description's 20 bytes start
// at byte 8 and end the record at 28.
constexpr std::size_t kRecordSize = 28;
// Each name serves as the companion's --export value, as the floor's format argument and as the
// extension of the exported file.
constexpr std::array<const char*, 3> kFormats = {"par", "snes9x", "retroarch"};

// Descriptions such as a user's list holds: ASCII words and a number, 4 to
// 20 bytes; every fifth code switched off.
std::string cheatRecords(std::size_t records) {
    static constexpr std::array<const char*, 6> kWords = {"Infinite lives",     "Max money",
                                                          "Walk through walls", "Have all items",
                                                          "Moon jump",          "Invincible"};
    // Starts zeroed, so bytes 6 and 7 and the rest of a short description stay 0.
    std::string bytes(records * kRecordSize, '\0');
    for (std::size_t i = 0; i < records; ++i) {
        char* const record = bytes.data() + i * kRecordSize;
        // The product is taken before the mask, so addresses wrap at 65536. Record 6000 gives
        // 78000, which becomes 0x30B0: 0xB0 goes to byte 2 and 0x30 to byte 3.
        const auto address = static_cast<unsigned>(i * 13 & 0xFFFF);
        record[0] = static_cast<char>(i % 5 == 0 ? 0x04 : 0);
        record[1] = static_cast<char>(i * 7 & 0xFF);
        record[2] = static_cast<char>(address & 0xFF);
        record[3] = static_cast<char>(address >> 8);
        record[4] = static_cast<char>(0x7E + (i & 1));
        record[5] = static_cast<char>(i & 0xFF);
        const std::string text =
            std::string(kWords[i % kWords.size()]) + " " + std::to_string(i % 1000);
        // Longer text is cut to the field: record 998 makes "Walk through walls 998", 22
        // characters, and keeps "Walk through walls 9". No terminator is written then.
        std::copy_n(text.data(), std::min<std::size_t>(text.size(), 20), record + 8);
    }
    return bytes;
}

std::string cheatFile(const BenchFolder& folder, const std::string& name, std::size_t records) {
    const auto path = (folder / name).string();
    // Built in a child because ten million records take 280 MB, and what this process holds when
    // it forks counts in the peak memory of the programs measured later.
    runInChild([&] {
        const std::string bytes = cheatRecords(records);
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::ssize(bytes));
    });
    return path;
}

// Importing passes no format on; the parameter is there so that both directions are called alike,
// and like floorArguments.
std::vector<std::string> companionArguments(const std::string& cli, bool exporting,
                                            const char* format, const std::string& input,
                                            const std::string& output) {
    if (exporting) {
        return {cli, "--export", format, "-o", output, input};
    }
    return {cli, "--import", input, "-o", output};
}

// The floor takes its arguments by position and needs the format in both directions.
std::vector<std::string> floorArguments(const std::string& floor, bool exporting,
                                        const char* format, const std::string& input,
                                        const std::string& output) {
    return {floor, exporting ? "export" : "import", format, input, output};
}

ChildRun runOnce(const std::vector<std::string>& arguments) {
    const ChildRun run = runChild(arguments, "/dev/null");
    if (!run.succeeded) {
        // Told on standard output, because main has sent standard error to /dev/null by now.
        std::printf("%s failed\n", arguments.front().c_str());
        std::exit(1);
    }
    return run;
}

// Sorts its own copy. An even count gives the upper of the two middle values, the third of four;
// values must not be empty.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A file that cannot be opened reads as empty.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The instructions the program runs, by callgrind; 0 without valgrind.
double instructions(const std::vector<std::string>& arguments, const BenchFolder& folder) {
    // The shell's "command -v" fails when it finds no such program, and that status comes back
    // through system.
    if (std::system("command -v valgrind >/dev/null 2>&1") != 0) {
        return 0;
    }
    const auto log = (folder / "callgrind.log").string();
    std::string command = "valgrind --tool=callgrind --callgrind-out-file=/dev/null";
    for (const auto& argument : arguments) {
        // The quotes keep a path with spaces together as one argument.
        command += " '" + argument + "'";
    }
    // Valgrind reports on standard error, so that goes to the log, together with whatever the
    // program itself writes there; the loop below picks out the one line it needs.
    command += " >/dev/null 2>'" + log + "'";
    if (std::system(command.c_str()) != 0) {
        return 0;
    }
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find("I   refs:");
        if (at != std::string::npos) {
            std::string digits;
            // Reading from the label on skips the process number at the start of the line, and
            // taking digits alone drops the commas: "I   refs:  1,234,567" becomes 1234567.
            for (const char c : line.substr(at)) {
                if (c >= '0' && c <= '9') {
                    digits += c;
                }
            }
            return std::stod(digits);
        }
    }
    return 0;
}

// One format in one direction, with the file it reads. The format points at a literal in kFormats,
// so copies of a Mode are free to share it.
struct Mode {
    bool exporting;
    const char* format;
    // The cheat file to export or the text file to import.
    std::string input;
};

// The longest names, such as "import retroarch", have 16 characters, the width of the first column
// printed below.
std::string modeName(const Mode& mode) {
    return std::string(mode.exporting ? "export " : "import ") + mode.format;
}

// The companion and the floor in turns, the order flipped each round.
void compare(const std::string& cli, const std::string& floor, const Mode& mode,
             std::size_t records, int rounds, const BenchFolder& folder) {
    // Both programs write to this one path, so they replace the same file in turns.
    const auto output = (folder / "out").string();
    const auto ours = companionArguments(cli, mode.exporting, mode.format, mode.input, output);
    const auto theirs = floorArguments(floor, mode.exporting, mode.format, mode.input, output);
    std::vector<double> measured;
    std::vector<double> baseline;
    // Peak memory is the highest of all rounds, whereas time is the median.
    long peakKb = 0;
    long floorPeakKb = 0;
    for (int round = 0; round < rounds; ++round) {
        // Three rounds run companion, floor, then floor, companion, then companion, floor, so a
        // machine that slows down or speeds up over time does not favour the same side each round.
        if (round % 2 == 0) {
            const ChildRun run = runOnce(ours);
            measured.push_back(run.seconds);
            peakKb = std::max(peakKb, run.peakKb);
        }
        const ChildRun run = runOnce(theirs);
        baseline.push_back(run.seconds);
        floorPeakKb = std::max(floorPeakKb, run.peakKb);
        if (round % 2 != 0) {
            const ChildRun again = runOnce(ours);
            measured.push_back(again.seconds);
            peakKb = std::max(peakKb, again.peakKb);
        }
    }
    // Needs at least one round, or median has nothing to pick from.
    const double m = median(measured);
    const double b = median(baseline);
    // Seconds are printed as milliseconds and kilobytes as megabytes; a ratio above 1 means the
    // companion took longer than the floor.
    std::printf("%-16s %10zu codes: companion %9.2f ms, floor %8.2f ms, ratio %6.2f; "
                "peak %.1f MB (floor %.1f MB)\n",
                modeName(mode).c_str(), records, m * 1e3, b * 1e3, m / b,
                static_cast<double>(peakKb) / 1024, static_cast<double>(floorPeakKb) / 1024);
}

// Runs each program once under callgrind, with the same arguments that compare times.
void countInstructions(const std::string& cli, const std::string& floor, const Mode& mode,
                       std::size_t records, const BenchFolder& folder) {
    const auto output = (folder / "out").string();
    const double ours = instructions(
        companionArguments(cli, mode.exporting, mode.format, mode.input, output), folder);
    const double theirs = instructions(
        floorArguments(floor, mode.exporting, mode.format, mode.input, output), folder);
    // A 0 from either side stands for no count, so no figure is printed for the mode.
    if (ours == 0 || theirs == 0) {
        std::printf("%-16s no instruction counts: valgrind is not on the PATH\n",
                    modeName(mode).c_str());
        return;
    }
    // The whole run is spread over the records, start-up included: 500,000,000 instructions for
    // 1,000,000 records print as 500.0.
    const auto perCode = [records](double count) { return count / static_cast<double>(records); };
    std::printf("%-16s %10zu codes: companion %9.1f instructions a code, floor %7.1f\n",
                modeName(mode).c_str(), records, perCode(ours), perCode(theirs));
}

// Each mode of the companion and of the floor makes the same bytes; returns
// the text files the companion exported, to import.
std::vector<Mode> checkedModes(const std::string& cli, const std::string& floor,
                               const std::string& cheat, const std::string& name,
                               const BenchFolder& folder) {
    std::vector<Mode> modes;
    // Holds the floor's export and then its import, so each has to be compared before the next run
    // overwrites it.
    const auto floorOutput = (folder / "floor-out").string();
    for (const char* format : kFormats) {
        const auto text = (folder / (name + "." + format)).string();
        runOnce(companionArguments(cli, true, format, cheat, text));
        runOnce(floorArguments(floor, true, format, cheat, floorOutput));
        bool same = fileBytes(text) == fileBytes(floorOutput);
        const auto imported = (folder / (name + "-imported.cht")).string();
        // Both import the companion's export, so a difference here comes from the importing alone.
        runOnce(companionArguments(cli, false, format, text, imported));
        runOnce(floorArguments(floor, false, format, text, floorOutput));
        same = same && fileBytes(imported) == fileBytes(floorOutput);
        if (!same) {
            std::printf("the companion and the floor differ on %s\n", format);
            std::exit(1);
        }
        // The modes keep paths, not contents: the cheat file and the exported text must stay in
        // the folder until the modes have been run.
        modes.push_back({true, format, cheat});
        modes.push_back({false, format, text});
    }
    return modes;
}

} // namespace
} // namespace tmb::bench

int main(int argc, char** argv) {
    using namespace tmb::bench;
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s CLI FLOOR [ROUNDS [INSTRUCTION_RECORDS]]\n", argv[0]);
        return 2;
    }
    const std::string cli = argv[1];
    const std::string floor = argv[2];
    const int rounds = argc > 3 ? std::stoi(argv[3]) : 5;
    const std::size_t instructionRecords = argc > 4 ? std::stoul(argv[4]) : 1000000;
    // Lines leave before each child is forked, so no child repeats them; the
    // companion's summary lines, on standard error, are left out.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Comes after the usage text, which would otherwise be lost. Children inherit the redirected
    // standard error.
    const int nothing = ::open("/dev/null", O_WRONLY);
    if (nothing < 0 || ::dup2(nothing, 2) < 0) {
        return 1;
    }

    // Declared before everything that writes into it, and deleted with all its files when main
    // returns.
    const BenchFolder disk;
    for (const std::size_t records : {std::size_t{1000000}, std::size_t{10000000}}) {
        const std::string name = "codes-" + std::to_string(records);
        const auto cheat = cheatFile(disk, name + ".cht", records);
        // Checked at each size before timing, so the figures compare programs that do the same
        // work.
        const auto modes = checkedModes(cli, floor, cheat, name, disk);
        if (records == 1000000) {
            std::printf("the companion and the floor write the same bytes in each mode\n");
        }
        for (const Mode& mode : modes) {
            // ROUNDS applies to the smaller size; the ten million records get 3 rounds whatever
            // was asked.
            compare(cli, floor, mode, records, records == 1000000 ? rounds : 3, disk);
        }
        // Has to wait until the export modes above have read it; frees 28 MB or 280 MB before the
        // next file is made.
        std::filesystem::remove(cheat);
    }

    const std::string name = "instructions";
    // Counting gets a file of its own size, since a program runs many times slower under
    // callgrind; INSTRUCTION_RECORDS can make it smaller.
    const auto cheat = cheatFile(disk, name + ".cht", instructionRecords);
    for (const Mode& mode : checkedModes(cli, floor, cheat, name, disk)) {
        countInstructions(cli, floor, mode, instructionRecords, disk);
    }
    return 0;
}
