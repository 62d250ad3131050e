/*
 * Wraps a Windows file handle that the object owns and closes when destroyed. open also accepts
 * folders and devices, so inspect is what tells a caller whether the handle is a regular file
 * before it reads.
 */
#include "InputFile.h"
#include "text/WindowsText.h"

#include <algorithm>
#include <windows.h>

namespace tmb {

namespace {

// ReadFile takes a 32-bit count.
constexpr std::size_t kMaxReadSize = std::size_t{1} << 30;

HANDLE handleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

InputFile::~InputFile() {
    // INVALID_HANDLE_VALUE is -1, the value handle_ starts with, so an object that opened nothing
    // closes nothing.
    if (handleOf(handle_) != INVALID_HANDLE_VALUE) {
        ::CloseHandle(handleOf(handle_));
    }
}

std::optional<std::string> InputFile::open(const std::filesystem::path& path) {
    // Backup semantics open folders too, so that they can be told apart.
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return lastWindowsReason();
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    return std::nullopt;
}

std::optional<std::string> InputFile::inspect(Kind& kind, std::uint64_t& size) const {
    // Pipes and consoles have no file information to ask for, so they are reported as Other with
    // size 0 instead of as a failure.
    if (::GetFileType(handleOf(handle_)) != FILE_TYPE_DISK) {
        kind = Kind::Other;
        size = 0;
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(handleOf(handle_), &information)) {
        return lastWindowsReason();
    }
    kind = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Kind::Folder
                                                                          : Kind::Regular;
    // The size comes in two 32-bit halves: high 1 and low 5 give 4294967301. The high half is
    // widened before the shift, which would otherwise lose it.
    size = (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
    return std::nullopt;
}

std::optional<std::string> InputFile::read(char* data, std::size_t size, std::size_t& got) {
    DWORD count = 0;
    // Without the cap, a size of exactly 2^32 would be cut to 0 and look like the end of the file.
    if (!::ReadFile(handleOf(handle_), data, static_cast<DWORD>(std::min(size, kMaxReadSize)),
                    &count, nullptr)) {
        return lastWindowsReason();
    }
    got = count;
    return std::nullopt;
}

} // namespace tmb
