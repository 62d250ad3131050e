#include "TemporaryName.h"

#include <algorithm>
#include <random>
#include <string>

namespace tmb {

namespace {

constexpr std::size_t kMaxKeptNameLength = 64;
constexpr std::size_t kSuffixDigits = 12;

} // namespace

std::filesystem::path temporaryNameFor(const std::filesystem::path& folder,
                                       const std::filesystem::path& destination,
                                       std::string_view ending) {
    static std::mt19937_64 random{std::random_device{}()};
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    std::string suffix;
    for (auto bits = random(); suffix.size() < kSuffixDigits; bits >>= 4) {
        suffix += kHexDigits[bits & 15];
    }
    auto kept = destination.filename().native();
    kept.resize(std::min(kept.size(), kMaxKeptNameLength));
    std::filesystem::path name(".");
    name += kept;
    name += "." + suffix + std::string(ending);
    return folder / name;
}

std::filesystem::path folderOf(const std::filesystem::path& path) {
    return path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
}

} // namespace tmb
