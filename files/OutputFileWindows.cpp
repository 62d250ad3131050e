#include "OutputFile.h"
#include "text/WindowsText.h"

#include <algorithm>
#include <windows.h>

namespace tmb {

namespace {

// WriteFile takes a 32-bit count.
constexpr std::size_t kMaxWriteSize = std::size_t{1} << 30;

HANDLE handleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

bool isMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

std::optional<std::string> describe(HANDLE file, OutputFile::Target& target) {
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        target.kind = OutputFile::Kind::Other;
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(file, &information)) {
        return lastWindowsReason();
    }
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
    target.links = information.nNumberOfLinks;
    return std::nullopt;
}

HANDLE openExisting(const std::filesystem::path& path, DWORD access) {
    return ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

OutputFile::~OutputFile() {
    close();
}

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

std::optional<std::string> OutputFile::checkWritable(const std::filesystem::path& path) {
    const HANDLE file = openExisting(path, GENERIC_WRITE);
    if (file == INVALID_HANDLE_VALUE) {
        return lastWindowsReason();
    }
    ::CloseHandle(file);
    return std::nullopt;
}

void OutputFile::remove(const std::filesystem::path& path) {
    ::DeleteFileW(path.c_str());
}

std::optional<std::string> OutputFile::openInPlace(const std::filesystem::path& path) {
    const HANDLE file = openExisting(path, GENERIC_WRITE);
    if (file == INVALID_HANDLE_VALUE) {
        return lastWindowsReason();
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    return std::nullopt;
}

std::optional<std::string> OutputFile::openForUpdate(const std::filesystem::path& path) {
    const HANDLE file = openExisting(path, GENERIC_READ | GENERIC_WRITE);
    if (file == INVALID_HANDLE_VALUE) {
        return lastWindowsReason();
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    return std::nullopt;
}

std::optional<std::string> OutputFile::create(const std::filesystem::path& path, Refusal& refusal) {
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        refusal = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? Refusal::NameTaken
                  : error == ERROR_ACCESS_DENIED ? Refusal::FolderRefuses
                                                 : Refusal::None;
        return windowsReason(error);
    }
    refusal = Refusal::None;
    handle_ = reinterpret_cast<std::intptr_t>(file);
    return std::nullopt;
}

// Windows makes no unnamed files.
std::optional<std::string> OutputFile::createUnnamedIn(const OutputFolder&, unsigned,
                                                       Refusal& refusal) {
    refusal = Refusal::Unsupported;
    return windowsReason(ERROR_NOT_SUPPORTED);
}

// The new file takes its access rights from its folder, as any new file does.
std::optional<std::string> OutputFile::createIn(const OutputFolder& folder,
                                                const std::filesystem::path& name, unsigned,
                                                Refusal& refusal) {
    return create(folder.path() / name, refusal);
}

std::optional<std::string> OutputFile::nameIn(const OutputFolder&, const std::filesystem::path&,
                                              Refusal& refusal) {
    refusal = Refusal::Unsupported;
    return windowsReason(ERROR_NOT_SUPPORTED);
}

std::optional<std::string> OutputFile::takePermissionsOf(const Target&) {
    return std::nullopt;
}

// Who owns a file is kept in its access rights, which the folder gives.
std::optional<std::string> OutputFile::takeOwnerOf(const Target&, bool& kept) {
    kept = true;
    return std::nullopt;
}

bool OutputFile::takeAttributesOf(const std::filesystem::path&, const Target&) {
    return true;
}

std::optional<std::string> OutputFile::read(char* data, std::size_t size, std::size_t& got) {
    DWORD count = 0;
    if (!::ReadFile(handleOf(handle_), data, static_cast<DWORD>(std::min(size, kMaxWriteSize)),
                    &count, nullptr)) {
        return lastWindowsReason();
    }
    got = count;
    return std::nullopt;
}

std::optional<std::string> OutputFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD wrote = 0;
        if (!::WriteFile(handleOf(handle_), bytes.data(),
                         static_cast<DWORD>(std::min(bytes.size(), kMaxWriteSize)), &wrote,
                         nullptr)) {
            return lastWindowsReason();
        }
        // Trying again would loop for ever.
        if (wrote == 0) {
            return std::string(kNothingWrittenReason);
        }
        bytes.remove_prefix(wrote);
    }
    return std::nullopt;
}

std::optional<std::string> OutputFile::rewind() {
    if (!::SetFilePointerEx(handleOf(handle_), LARGE_INTEGER{}, nullptr, FILE_BEGIN)) {
        return lastWindowsReason();
    }
    return std::nullopt;
}

std::optional<std::string> OutputFile::truncate() {
    if (auto failure = rewind()) {
        return failure;
    }
    if (!::SetEndOfFile(handleOf(handle_))) {
        return lastWindowsReason();
    }
    return std::nullopt;
}

std::optional<std::string> OutputFile::sync() {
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
    handle_ = -1;
    if (!closed) {
        return lastWindowsReason();
    }
    return std::nullopt;
}

} // namespace tmb
