#pragma once

#include <string>
#include <vector>

namespace tmb::bench {

// What one run of another program took.
struct ChildRun {
    bool succeeded;
    double seconds;
    // Peak resident memory; it counts what this process held when it forked,
    // so keep this process small when the figure matters.
    long peakKb;
};

// Runs the program (arguments[0]) with its standard output going to outPath
// and waits for it.
ChildRun runChild(const std::vector<std::string>& arguments, const char* outPath);

} // namespace tmb::bench
