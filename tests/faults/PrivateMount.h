#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <utility>

namespace tmb::test {

// A mount that only this test process sees. The first one moves the process
// into a mount namespace of its own, so nothing shows outside and a crashed
// test leaves nothing mounted. Each factory gives nullptr when this machine
// does not allow it (not root, or no namespaces).
class PrivateMount {
public:
    // An empty file system of the given size on the folder at.
    static std::unique_ptr<PrivateMount> smallFileSystem(const std::filesystem::path& at,
                                                         std::size_t bytes);
    // The folder itself, seen read-only.
    static std::unique_ptr<PrivateMount> readOnly(const std::filesystem::path& folder);
    // The file source seen in place of the file at.
    static std::unique_ptr<PrivateMount> fileOver(const std::filesystem::path& source,
                                                  const std::filesystem::path& at);

    PrivateMount(const PrivateMount&) = delete;
    PrivateMount& operator=(const PrivateMount&) = delete;
    ~PrivateMount();

private:
    explicit PrivateMount(std::filesystem::path at) : at_(std::move(at)) {}
    static bool enterOwnNamespace();

    std::filesystem::path at_;
};

} // namespace tmb::test
