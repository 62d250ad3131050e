/*
 * Asks Windows for the machine's physical memory in bytes, giving 0 when the call fails.
 */
#include "MachineMemory.h"

#include <windows.h>

namespace tmb {

std::uint64_t physicalMemoryBytes() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof(status);
    if (!GlobalMemoryStatusEx(&status)) {
        return 0;
    }
    return status.ullTotalPhys;
}

} // namespace tmb
