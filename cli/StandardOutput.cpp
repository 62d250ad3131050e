#include "StandardOutput.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tmb {

#ifdef _WIN32

namespace {

bool identityOf(HANDLE file, BY_HANDLE_FILE_INFORMATION& information) {
    return file != INVALID_HANDLE_VALUE && ::GetFileType(file) == FILE_TYPE_DISK &&
           ::GetFileInformationByHandle(file, &information) != 0;
}

} // namespace

bool standardOutputIs(const std::filesystem::path& path) {
    BY_HANDLE_FILE_INFORMATION output{};
    if (!identityOf(::GetStdHandle(STD_OUTPUT_HANDLE), output)) {
        return false;
    }
    const HANDLE file =
        ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    BY_HANDLE_FILE_INFORMATION named{};
    const bool known = identityOf(file, named);
    if (file != INVALID_HANDLE_VALUE) {
        ::CloseHandle(file);
    }
    return known && output.dwVolumeSerialNumber == named.dwVolumeSerialNumber &&
           output.nFileIndexHigh == named.nFileIndexHigh &&
           output.nFileIndexLow == named.nFileIndexLow;
}

#else

bool standardOutputIs(const std::filesystem::path& path) {
    struct stat output = {};
    struct stat named = {};
    return ::fstat(STDOUT_FILENO, &output) == 0 && ::stat(path.c_str(), &named) == 0 &&
           output.st_dev == named.st_dev && output.st_ino == named.st_ino;
}

#endif

} // namespace tmb
