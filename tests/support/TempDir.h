#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tmb::test {

// A fresh folder for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

    // Writes bytes to a file in the folder and returns its path.
    std::filesystem::path write(const std::filesystem::path& name, std::string_view bytes) const;
    // Names in the folder, or in a folder inside it, as UTF-8 (as bytes on
    // POSIX), sorted.
    std::vector<std::string> list(const std::filesystem::path& folder = {}) const;

private:
    std::filesystem::path path_;
};

std::string readBytes(const std::filesystem::path& path);

} // namespace tmb::test
