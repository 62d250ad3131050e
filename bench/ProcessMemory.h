#pragma once

#include <functional>

namespace tmb::bench {

// This process's resident memory now, and its peak since the last reset, in
// bytes (VmRSS and VmHWM of /proc/self/status).
double residentBytes();
double peakResidentBytes();
// From here on, the peak is measured from the resident memory of now.
void resetPeakResident();

// Runs work in a child process and waits for it, so that the memory work
// takes leaves no trace in this process's allocator. False when it failed.
bool runInChild(const std::function<void()>& work);

} // namespace tmb::bench
