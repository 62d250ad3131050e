#pragma once

#include <cstdint>

namespace tmb {

// Bytes of physical memory in this machine (MachineMemoryPosix.cpp,
// MachineMemoryWindows.cpp); 0 when the system does not say.
std::uint64_t physicalMemoryBytes();

} // namespace tmb
