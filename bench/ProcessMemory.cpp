/*
 * Reads this process's memory figures from Linux's /proc and runs work in a forked child.
 */
#include "ProcessMemory.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace tmb::bench {

namespace {

double statusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field)) {
            // The value is in units of 1024 bytes; stod skips the blanks before it and stops at
            // the unit, so "2048 kB" gives 2097152.
            return std::stod(line.substr(std::strlen(field))) * 1024;
        }
    }
    return 0;
}

} // namespace

double residentBytes() {
    return statusBytes("VmRSS:");
}

double peakResidentBytes() {
    return statusBytes("VmHWM:");
}

void resetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

bool runInChild(const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        work();
        // _exit does not flush stdio, so buffered output would be lost without this.
        std::fflush(nullptr);
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && status == 0;
}

} // namespace tmb::bench
