/*
 * Opens files with share mode 0, either to keep others out or to find out whether a handle is
 * already open.
 */
#include "FileLock.h"

#include <stdexcept>
#include <windows.h>

namespace tmb::test {

FileLock::FileLock(const std::filesystem::path& path)
    : handle_(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {
    if (handle_ == INVALID_HANDLE_VALUE) {
        // The destructor does not run after this throw, so no invalid handle is closed.
        throw std::runtime_error("cannot lock the file");
    }
}

FileLock::~FileLock() {
    ::CloseHandle(handle_);
}

bool isOpenSomewhere(const std::filesystem::path& path) {
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // Other failures, such as a missing file, give false.
        return ::GetLastError() == ERROR_SHARING_VIOLATION;
    }
    ::CloseHandle(file);
    return false;
}

} // namespace tmb::test
