#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tmb::bench {

// A temporary folder for generated cheat files and reports, removed with
// everything in it at the end.
class BenchFolder {
public:
    BenchFolder();
    // In base rather than the temporary folder (on a memory-backed one, say).
    explicit BenchFolder(const std::filesystem::path& base);
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    ~BenchFolder();

    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // A cheat file of records with random code words and descriptions.
    std::filesystem::path writeCheatFile(std::string_view name, std::size_t records) const;
    // A file of random bytes, cheat records or not.
    std::filesystem::path writeRandomBytes(std::string_view name, std::size_t bytes) const;

private:
    std::filesystem::path write(std::string_view name, const std::string& bytes) const;

    std::filesystem::path path_;
};

} // namespace tmb::bench
