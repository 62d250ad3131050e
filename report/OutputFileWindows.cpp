/*
 * Carries out a report's file operations with Win32 calls, handing back the system's reason as
 * text when one fails. The HANDLE is kept in handle_ as an integer, and INVALID_HANDLE_VALUE
 * equals the -1 that stands for no file. A save inspects the target, then opens it in place or
 * creates a new file, writes, syncs and closes, and last moves the new file over the old one.
 */
#include "OutputFile.h"
#include "extract/WindowsText.h"

#include <algorithm>
#include <windows.h>

namespace tmb {

namespace {

// WriteFile takes a 32-bit count.
constexpr std::size_t kMaxWriteSize = std::size_t{1} << 30;

HANDLE handleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// The second code comes when a folder on the way is missing, which counts as a missing file too.
bool isMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

std::optional<std::string> describe(HANDLE file, OutputFile::Target& target) {
    // Asked first because the file information below is to be had for disk files only, not for a
    // console or a pipe.
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        target.kind = OutputFile::Kind::Other;
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(file, &information)) {
        return lastWindowsReason();
    }
    // Comes before the read-only test, so that a folder with that attribute is still reported as a
    // Folder.
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        target.kind = OutputFile::Kind::Folder;
        return std::nullopt;
    }
    // Windows refuses to replace a read-only file. Saying so before any byte
    // is written keeps Wine, whose MoveFileExW replaces it all the same, in
    // step with Windows.
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return windowsReason(ERROR_ACCESS_DENIED);
    }
    target.kind = OutputFile::Kind::Regular;
    return std::nullopt;
}

} // namespace

OutputFile::~OutputFile() {
    close();
}

// FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder; without it a folder would
// fail here instead of being described.
std::optional<std::string> OutputFile::inspect(const std::filesystem::path& path, Target& target) {
    target = {};
    // No access asked for: only the kind is wanted, and a file that another
    // program holds open without sharing can still be looked at.
    const HANDLE file =
        ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (!isMissing(error)) {
            return windowsReason(error);
        }
        return std::nullopt;
    }
    auto failure = describe(file, target);
    ::CloseHandle(file);
    return failure;
}

std::optional<std::string> OutputFile::replace(const std::filesystem::path& from,
                                               const std::filesystem::path& to) {
    // Write-through holds the call back until the move is on the disk. Copying is not allowed, so
    // a move to another volume fails rather than becoming a copy that could stop half way.
    if (!::MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return lastWindowsReason();
    }
    return std::nullopt;
}

void OutputFile::remove(const std::filesystem::path& path) {
    ::DeleteFileW(path.c_str());
}

// OPEN_EXISTING neither creates nor empties the file, and the sharing flags admit other programs
// that read or write it.
std::optional<std::string> OutputFile::openInPlace(const std::filesystem::path& path) {
    const HANDLE file =
        ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return lastWindowsReason();
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    return std::nullopt;
}

std::optional<std::string> OutputFile::create(const std::filesystem::path& path, bool& taken) {
    // CREATE_NEW fails on an existing name instead of opening it. Sharing mode 0 keeps other opens
    // out while the handle lives, so the file must be closed before it is moved or deleted by
    // name.
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // Only these errors make another name worth trying.
        taken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
        return windowsReason(error);
    }
    taken = false;
    handle_ = reinterpret_cast<std::intptr_t>(file);
    return std::nullopt;
}

// The new file takes its access rights from its folder, as any new file does.
void OutputFile::takePermissionsOf(const Target&) {}

std::optional<std::string> OutputFile::write(std::string_view bytes) {
    // Each turn offers at most 1 GiB and drops what was taken, so 3 GiB need at least three calls.
    while (!bytes.empty()) {
        DWORD wrote = 0;
        if (!::WriteFile(handleOf(handle_), bytes.data(),
                         static_cast<DWORD>(std::min(bytes.size(), kMaxWriteSize)), &wrote,
                         nullptr)) {
            return lastWindowsReason();
        }
        bytes.remove_prefix(wrote);
    }
    return std::nullopt;
}

std::optional<std::string> OutputFile::sync() {
    // Needs a handle with write access, which both ways of opening ask for.
    if (!::FlushFileBuffers(handleOf(handle_))) {
        return lastWindowsReason();
    }
    return std::nullopt;
}

std::optional<std::string> OutputFile::close() {
    if (handle_ == -1) {
        return std::nullopt;
    }
    const bool closed = ::CloseHandle(handleOf(handle_)) != 0;
    // Reset even when CloseHandle failed, so that the destructor does not close the same handle
    // value again.
    handle_ = -1;
    if (!closed) {
        return lastWindowsReason();
    }
    return std::nullopt;
}

} // namespace tmb
