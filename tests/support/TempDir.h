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
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // Writes bytes to a file in the folder and returns its path.
    std::filesystem::path write(std::string_view name, std::string_view bytes) const;
    // Names in the folder, sorted.
    std::vector<std::string> list() const;

private:
    std::filesystem::path path_;
};

std::string readBytes(const std::filesystem::path& path);

// Number of file descriptors this process has open.
std::size_t openFileCount();

} // namespace tmb::test
