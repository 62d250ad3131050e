/*
 * Works out how much memory the process can use on Windows, as the smaller of physical memory and
 * the limit of its job object. In both figures 0 stands for unknown or unlimited.
 */
#include "MachineMemory.h"

#include <algorithm>
#include <windows.h>

namespace tmb {

namespace {

// A job object may cap the memory of each of its processes or of the job.
std::uint64_t jobLimit() {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION information{};
    // A null job handle asks about the job this process runs in; a failed query counts as no
    // limit.
    if (!::QueryInformationJobObject(nullptr, JobObjectExtendedLimitInformation, &information,
                                     sizeof(information), nullptr)) {
        return 0;
    }
    const DWORD flags = information.BasicLimitInformation.LimitFlags;
    std::uint64_t limit = 0;
    if ((flags & JOB_OBJECT_LIMIT_PROCESS_MEMORY) != 0) {
        limit = information.ProcessMemoryLimit;
    }
    // The smaller cap wins: 512 MiB per process and 256 MiB for the job give 256 MiB.
    if ((flags & JOB_OBJECT_LIMIT_JOB_MEMORY) != 0 &&
        (limit == 0 || information.JobMemoryLimit < limit)) {
        limit = information.JobMemoryLimit;
    }
    return limit;
}

} // namespace

std::uint64_t physicalMemoryBytes() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof(status);
    if (!GlobalMemoryStatusEx(&status)) {
        return 0;
    }
    return status.ullTotalPhys;
}

std::uint64_t usableMemoryBytes() {
    const std::uint64_t physical = physicalMemoryBytes();
    const std::uint64_t job = jobLimit();
    // With one figure 0, the minimum would pick the unknown one, so the larger is taken.
    if (physical == 0 || job == 0) {
        return std::max(physical, job);
    }
    return std::min(physical, job);
}

} // namespace tmb
