#include "SameFile.h"

#include <optional>
#include <windows.h>

namespace tmb {

namespace {

// The volume and the file's number on it name one file however the path is
// spelt: letter case, "dir\..\", short names and hard links all agree.
struct FileIdentity {
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

std::optional<FileIdentity> identityOf(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (file == INVALID_HANDLE_VALUE || ::GetFileType(file) != FILE_TYPE_DISK ||
        ::GetFileInformationByHandle(file, &information) == 0) {
        return std::nullopt;
    }
    return FileIdentity{information.dwVolumeSerialNumber, information.nFileIndexHigh,
                        information.nFileIndexLow};
}

std::optional<FileIdentity> identityOf(const std::filesystem::path& path) {
    // No access asked for, so a file that another program holds open
    // without sharing can still be identified.
    const HANDLE file =
        ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    const auto identity = identityOf(file);
    if (file != INVALID_HANDLE_VALUE) {
        ::CloseHandle(file);
    }
    return identity;
}

} // namespace

bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    if (a.empty() || b.empty()) {
        return false;
    }
    const auto first = identityOf(a);
    return first && first == identityOf(b);
}

bool isStandardOutput(const std::filesystem::path& path) {
    const auto output = identityOf(::GetStdHandle(STD_OUTPUT_HANDLE));
    return output && !path.empty() && output == identityOf(path);
}

} // namespace tmb
