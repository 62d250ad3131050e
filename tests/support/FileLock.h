#pragma once

#include <filesystem>

namespace tmb::test {

// Holds a file open as another program would that shares it with no one
// (share mode 0), until the object goes.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& path);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    void* handle_;
};

// True when some handle to the file is still open: it cannot be opened
// without sharing.
bool isOpenSomewhere(const std::filesystem::path& path);

} // namespace tmb::test
