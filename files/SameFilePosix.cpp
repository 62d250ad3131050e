/*
 * Answers by device and inode, not by spelling; a path that cannot be examined counts as a
 * different file.
 */
#include "SameFile.h"

#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tmb {

bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    if (a.empty() || b.empty()) {
        return false;
    }
    // The error_code overload reports a missing file here instead of throwing.
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

// Inode numbers are unique only within one device, so both numbers must agree.
bool isStandardOutput(const std::filesystem::path& path) {
    struct stat output = {};
    struct stat named = {};
    return ::fstat(STDOUT_FILENO, &output) == 0 && ::stat(path.c_str(), &named) == 0 &&
           output.st_dev == named.st_dev && output.st_ino == named.st_ino;
}

} // namespace tmb
