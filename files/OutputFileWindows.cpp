#include "OutputFile.h"
#include "text/WindowsText.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include <windows.h>
// After windows.h, whose types they use.
#include <aclapi.h>
#include <sddl.h>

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

using LocalMemory = std::unique_ptr<void, decltype(&::LocalFree)>;

// A security descriptor that lets only the user this program runs as open
// the file, or null where the system cannot say who that is.
LocalMemory ownerOnlySecurity() {
    LocalMemory none(nullptr, &::LocalFree);
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return none;
    }
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> user(size);
    const bool known = ::GetTokenInformation(token, TokenUser, user.data(), size, &size) != 0;
    ::CloseHandle(token);
    LPWSTR sid = nullptr;
    if (!known ||
        !::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &sid)) {
        return none;
    }
    // Protected, so that the folder's inheritable rights do not widen it.
    const std::wstring rules = L"D:P(A;;FA;;;" + std::wstring(sid) + L")";
    ::LocalFree(sid);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(rules.c_str(), SDDL_REVISION_1,
                                                                &descriptor, nullptr)) {
        return none;
    }
    return {descriptor, &::LocalFree};
}

// The owner and access rules of an open file, in descriptor, which owner
// points into; false where they cannot be read.
bool ownerAndRules(HANDLE file, PSID& owner, LocalMemory& descriptor) {
    PSECURITY_DESCRIPTOR got = nullptr;
    if (::GetSecurityInfo(file, SE_FILE_OBJECT,
                          OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner, nullptr,
                          nullptr, nullptr, &got) != ERROR_SUCCESS) {
        return false;
    }
    descriptor.reset(got);
    return true;
}

// Whether the open file mine has the owner of the file at path, whose access
// rules and basic information come out too; false where they cannot be read.
bool ownedAsTarget(HANDLE mine, const std::filesystem::path& path, LocalMemory& targetSecurity,
                   FILE_BASIC_INFO& targetBasics) {
    const HANDLE target =
        ::CreateFileW(path.c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (target == INVALID_HANDLE_VALUE) {
        return false;
    }
    PSID targetOwner = nullptr;
    const bool known =
        ownerAndRules(target, targetOwner, targetSecurity) &&
        ::GetFileInformationByHandleEx(target, FileBasicInfo, &targetBasics, sizeof(targetBasics));
    ::CloseHandle(target);
    PSID owner = nullptr;
    LocalMemory security(nullptr, &::LocalFree);
    return known && ownerAndRules(mine, owner, security) && ::EqualSid(owner, targetOwner);
}

// Creates a file where none is, into handle, with the access and sharing
// asked for beyond reading and writing; refusal tells why it could not.
std::optional<std::string> createNewFile(const std::filesystem::path& path,
                                         SECURITY_ATTRIBUTES* attributes,
                                         OutputFile::Refusal& refusal, std::intptr_t& handle,
                                         DWORD access = 0, DWORD sharing = 0) {
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | access, sharing,
                                      attributes, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        refusal = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS
                      ? OutputFile::Refusal::NameTaken
                  : error == ERROR_ACCESS_DENIED ? OutputFile::Refusal::FolderRefuses
                                                 : OutputFile::Refusal::None;
        return windowsReason(error);
    }
    refusal = OutputFile::Refusal::None;
    handle = reinterpret_cast<std::intptr_t>(file);
    return std::nullopt;
}

// createNewFile, for a file that only the user this program runs as may open.
std::optional<std::string> createOwnerOnly(const std::filesystem::path& path,
                                           OutputFile::Refusal& refusal, std::intptr_t& handle,
                                           DWORD access = 0, DWORD sharing = 0) {
    const auto security = ownerOnlySecurity();
    if (!security) {
        refusal = OutputFile::Refusal::None;
        return windowsReason(ERROR_ACCESS_DENIED);
    }
    SECURITY_ATTRIBUTES attributes{sizeof(attributes), security.get(), FALSE};
    return createNewFile(path, &attributes, refusal, handle, access, sharing);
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

// Windows names no descriptors by path.
bool OutputFile::openDescriptorOf(const std::filesystem::path&) {
    return false;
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
    return createNewFile(path, nullptr, refusal, handle_);
}

// Windows makes no unnamed files.
std::optional<std::string> OutputFile::createUnnamedIn(const OutputFolder&, unsigned,
                                                       Refusal& refusal) {
    refusal = Refusal::Unsupported;
    return windowsReason(ERROR_NOT_SUPPORTED);
}

// A file that is to replace another is created open to its owner alone
// (the permissions 0600 ask for that), until takeAttributesOf gives it the
// target's rights; a new file takes its folder's, as any new file does. The
// handle may change the rights, and lets a console handler delete the file
// (the deletion then waits for the handle's end, the program's), while no
// one else may read or write it.
std::optional<std::string> OutputFile::createIn(const OutputFolder& folder,
                                                const std::filesystem::path& name,
                                                unsigned permissions, Refusal& refusal) {
    const auto path = folder.path() / name;
    const DWORD access = READ_CONTROL | WRITE_DAC;
    if ((permissions & 077) != 0) {
        return createNewFile(path, nullptr, refusal, handle_, access, FILE_SHARE_DELETE);
    }
    return createOwnerOnly(path, refusal, handle_, access, FILE_SHARE_DELETE);
}

std::optional<std::string> OutputFile::nameIn(const OutputFolder&, const std::filesystem::path&,
                                              Refusal& refusal) {
    refusal = Refusal::Unsupported;
    return windowsReason(ERROR_NOT_SUPPORTED);
}

std::optional<std::string> OutputFile::takePermissionsOf(const Target&) {
    return std::nullopt;
}

// A new file's owner is who made it; takeAttributesOf, which reads the
// target's security, tells whether that is the target's owner.
std::optional<std::string> OutputFile::takeOwnerOf(const Target&, bool& kept) {
    kept = true;
    return std::nullopt;
}

// The target's own access rules, copied as they are: protected from the
// folder's where the target's are, with the inherited ones it has; and its
// hidden and system attributes, which a plain write keeps. A new file's
// owner is who made it, and only a privileged user may give it another:
// where the target's owner differs, the save goes in place, as it does on
// POSIX.
bool OutputFile::takeAttributesOf(const std::filesystem::path& path, const Target&) {
    LocalMemory targetSecurity(nullptr, &::LocalFree);
    FILE_BASIC_INFO targetBasics{};
    if (!ownedAsTarget(handleOf(handle_), path, targetSecurity, targetBasics)) {
        return false;
    }
    constexpr DWORD kKeptAttributes =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if ((targetBasics.FileAttributes & kKeptAttributes) != 0) {
        // Times left at zero stay as they are.
        FILE_BASIC_INFO basics{};
        basics.FileAttributes =
            (targetBasics.FileAttributes & kKeptAttributes) | FILE_ATTRIBUTE_ARCHIVE;
        if (!::SetFileInformationByHandle(handleOf(handle_), FileBasicInfo, &basics,
                                          sizeof(basics))) {
            return false;
        }
    }
    // The low-level call takes the rules and their protection exactly; the
    // higher one would work the folder's inherited rules out afresh.
    return ::SetKernelObjectSecurity(handleOf(handle_), DACL_SECURITY_INFORMATION,
                                     targetSecurity.get()) != 0;
}

// Nothing is taken yet: the access rules come once every byte is written.
// Only the owner is looked at, so that a target a new file cannot take the
// place of is written in place from the start, not refused at the end.
bool OutputFile::takeAttributesButAccessOf(const std::filesystem::path& path) {
    LocalMemory targetSecurity(nullptr, &::LocalFree);
    FILE_BASIC_INFO targetBasics{};
    return ownedAsTarget(handleOf(handle_), path, targetSecurity, targetBasics);
}

std::optional<std::string> OutputFile::dropAccessList() {
    return std::nullopt;
}

std::optional<std::string> OutputFile::takeWhatANewFileGetsIn(const OutputFolder&) {
    return std::nullopt;
}

std::optional<std::string> OutputFile::takeFlagsOf(const std::filesystem::path&, bool& kept) {
    kept = true;
    return std::nullopt;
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

// Windows has no call that starts writing a range without waiting for it:
// the cache manager already writes a file's dirty pages behind on its own,
// and FlushFileBuffers or FILE_FLAG_WRITE_THROUGH would wait for each range,
// which serialises the work instead of overlapping it.
void OutputFile::startWriteBack(std::uint64_t, std::uint64_t) {}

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
    // Closing frees a lock only when the system gets round to it; a save
    // that waits for the file is let in now. A file never locked says so,
    // which changes nothing.
    OVERLAPPED whole{};
    ::UnlockFileEx(handleOf(handle_), 0, MAXDWORD, MAXDWORD, &whole);
    const bool closed = ::CloseHandle(handleOf(handle_)) != 0;
    handle_ = -1;
    if (!closed) {
        return lastWindowsReason();
    }
    return std::nullopt;
}

std::optional<std::string> OutputFile::createPrivate(const std::filesystem::path& path,
                                                     Refusal& refusal) {
    return createOwnerOnly(path, refusal, handle_);
}

// Other handles may not read or write the file meanwhile; the save's own
// reads and writes go through this one.
std::optional<std::string> OutputFile::lock() {
    OVERLAPPED whole{};
    if (::LockFileEx(handleOf(handle_), LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
        return std::nullopt;
    }
    const DWORD error = ::GetLastError();
    if (error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION) {
        return std::nullopt;
    }
    return windowsReason(error);
}

std::uint64_t OutputFile::identity() const {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(handleOf(handle_), &information)) {
        return 0;
    }
    const std::uint64_t index =
        (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    return (static_cast<std::uint64_t>(information.dwVolumeSerialNumber) * 0x9E3779B97F4A7C15ULL) ^
           index;
}

std::optional<std::string> OutputFile::createPrivateUnnamedIn(const OutputFolder&,
                                                              Refusal& refusal) {
    refusal = Refusal::Unsupported;
    return windowsReason(ERROR_NOT_SUPPORTED);
}

std::optional<std::string> OutputFile::createPrivateIn(const OutputFolder& folder,
                                                       const std::filesystem::path& name,
                                                       Refusal& refusal) {
    // Shared for deletion, so that it can take its final name while open.
    return createOwnerOnly(folder.path() / name, refusal, handle_, 0, FILE_SHARE_DELETE);
}

std::optional<std::string> OutputFile::renameWithoutReplacing(const OutputFolder& folder,
                                                              const std::filesystem::path& from,
                                                              const std::filesystem::path& to,
                                                              Refusal& refusal) {
    if (!::MoveFileExW((folder.path() / from).c_str(), (folder.path() / to).c_str(), 0)) {
        const DWORD error = ::GetLastError();
        refusal = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? Refusal::NameTaken
                                                                              : Refusal::None;
        return windowsReason(error);
    }
    refusal = Refusal::None;
    return std::nullopt;
}

std::optional<std::string> OutputFile::removeIn(const OutputFolder& folder,
                                                const std::filesystem::path& name) {
    if (!::DeleteFileW((folder.path() / name).c_str())) {
        return windowsReason(::GetLastError());
    }
    return std::nullopt;
}

std::optional<std::string> OutputFile::tryLock(bool& busy) {
    busy = false;
    OVERLAPPED whole{};
    if (::LockFileEx(handleOf(handle_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                     MAXDWORD, MAXDWORD, &whole)) {
        return std::nullopt;
    }
    const DWORD error = ::GetLastError();
    if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) {
        busy = true;
        return std::nullopt;
    }
    if (error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION) {
        return std::nullopt;
    }
    return windowsReason(error);
}

} // namespace tmb
