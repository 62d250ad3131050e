/*
 * Makes mounts that last as long as the object owning them. Each factory first makes sure that the
 * process has its own mount namespace, then mounts, and gives out an object only when its calls
 * succeeded; the destructor unmounts.
 */
#include "PrivateMount.h"

#include <sched.h>
#include <string>
#include <sys/mount.h>

namespace tmb::test {

// The static initialiser runs once per process, so later calls reuse the first outcome, a failure
// included.
bool PrivateMount::enterOwnNamespace() {
    // Private propagation keeps the test's mounts from reaching the machine's.
    static const bool entered = ::unshare(CLONE_NEWNS) == 0 &&
                                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return entered;
}

std::unique_ptr<PrivateMount> PrivateMount::smallFileSystem(const std::filesystem::path& at,
                                                            std::size_t bytes) {
    const auto options = "size=" + std::to_string(bytes);
    if (!enterOwnNamespace() ||
        ::mount("tmpfs", at.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        return nullptr;
    }
    return std::unique_ptr<PrivateMount>(new PrivateMount(at));
}

std::unique_ptr<PrivateMount> PrivateMount::readOnly(const std::filesystem::path& folder) {
    if (!enterOwnNamespace() ||
        ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        return nullptr;
    }
    // Linux ignores MS_RDONLY on the first bind, so a remount has to add it. The object exists
    // before that second call, so its destructor undoes the bind if the remount fails.
    std::unique_ptr<PrivateMount> mount(new PrivateMount(folder));
    if (::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        return nullptr;
    }
    return mount;
}

std::unique_ptr<PrivateMount> PrivateMount::fileOver(const std::filesystem::path& source,
                                                     const std::filesystem::path& at) {
    if (!enterOwnNamespace() ||
        ::mount(source.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        return nullptr;
    }
    return std::unique_ptr<PrivateMount>(new PrivateMount(at));
}

// MNT_DETACH takes the mount out of the tree at once, even while a file on it is still open.
PrivateMount::~PrivateMount() {
    ::umount2(at_.c_str(), MNT_DETACH);
}

} // namespace tmb::test
