#include "PendingTemporaryFile.h"

#include <algorithm>
#include <atomic>
#include <csignal>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tmb {

namespace {

using NameChar = std::filesystem::path::value_type;

constexpr std::size_t kMaxNameLength = 4096;
NameChar pendingName[kMaxNameLength + 1] = {};
// The folder the name is relative to, on POSIX.
volatile int pendingFolder = -1;
volatile std::sig_atomic_t pending = 0;

} // namespace

void PendingTemporaryFile::note(const OutputFolder& folder, const std::filesystem::path& file) {
    pending = 0;
#ifdef _WIN32
    const auto path = folder.path() / file;
    const auto& name = path.native();
#else
    pendingFolder = static_cast<int>(folder.handle());
    const auto& name = file.native();
#endif
    // A name too long to keep is not noted: a handler cannot remove it.
    if (name.size() > kMaxNameLength) {
        return;
    }
    std::copy(name.begin(), name.end(), pendingName);
    pendingName[name.size()] = NameChar{};
    // The name is whole before a handler may read it.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    pending = 1;
}

void PendingTemporaryFile::forget() {
    pending = 0;
}

void PendingTemporaryFile::removeNow() {
    if (pending == 0) {
        return;
    }
#ifdef _WIN32
    ::DeleteFileW(pendingName);
#else
    ::unlinkat(pendingFolder, pendingName, 0);
#endif
    pending = 0;
}

} // namespace tmb
