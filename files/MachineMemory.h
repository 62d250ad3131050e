#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tmb {

// Bytes of physical memory in this machine (MachineMemoryPosix.cpp,
// MachineMemoryWindows.cpp); 0 when the system does not say.
std::uint64_t physicalMemoryBytes();

// Bytes this process may really use: the smallest of physical memory and the
// limits set on the process (address space and data limits, the control
// group's memory.max on Linux, a job object's limit on Windows); 0 when none
// of them is known.
std::uint64_t usableMemoryBytes();

// A control group's memory.max text: a number of bytes, or "max" for none.
std::optional<std::uint64_t> cgroupLimitOf(std::string_view text);

} // namespace tmb
