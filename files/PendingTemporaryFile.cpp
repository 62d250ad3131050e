#include "PendingTemporaryFile.h"

#include <algorithm>
#include <atomic>
#include <csignal>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace tmb {

namespace {

using NameChar = std::filesystem::path::value_type;

constexpr std::size_t kMaxNameLength = 4096;
NameChar pendingName[kMaxNameLength + 1] = {};
volatile std::sig_atomic_t pending = 0;

} // namespace

void PendingTemporaryFile::note(const std::filesystem::path& path) {
    pending = 0;
    const auto& name = path.native();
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
    ::unlink(pendingName);
#endif
    pending = 0;
}

} // namespace tmb
