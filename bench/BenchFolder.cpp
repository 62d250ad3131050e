/*
 * Makes a folder with a random name, writes generated files into it and deletes it with the
 * object. Both generators start from the same seed on each call and save through write, so a
 * file's bytes depend on its kind and size, not on earlier calls.
 */
#include "BenchFolder.h"

#include "extract/CheatRecord.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <random>
#include <stdexcept>

namespace tmb::bench {

namespace {

// Fixed, so that every run measures the same files.
constexpr std::uint64_t kSeed = 0x7a11e5;

void fillRandom(char* bytes, std::size_t size, std::mt19937_64& random) {
    for (std::size_t at = 0; at < size; at += sizeof(std::uint64_t)) {
        const std::uint64_t word = random();
        // The last word may be cut short: for 28 bytes the fourth copy takes 4 of its 8.
        std::memcpy(bytes + at, &word, std::min(sizeof word, size - at));
    }
}

std::string randomRecord(std::mt19937_64& random) {
    std::string record(kRecordSize, '\0');
    fillRandom(record.data(), record.size(), random);
    // A printable description of 0 to 18 characters, NUL-filled after.
    const auto length = static_cast<std::size_t>(random() % (kDescriptionSize + 1));
    for (std::size_t i = 0; i < kDescriptionSize; ++i) {
        // 95 values from the space on are codes 32 to 126, the printable ASCII characters.
        record[kDescriptionOffset + i] = i < length ? static_cast<char>(' ' + random() % 95) : '\0';
    }
    return record;
}

} // namespace

BenchFolder::BenchFolder() : BenchFolder(std::filesystem::temp_directory_path()) {}

BenchFolder::BenchFolder(const std::filesystem::path& base) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("tallowmerebrook-bench-" + std::to_string(random()));
        // False means the name is taken, so another run's folder is never adopted and a new name
        // is tried; other failures, such as a missing base, throw.
        if (std::filesystem::create_directory(candidate)) {
            path_ = std::move(candidate);
            return;
        }
    }
    throw std::runtime_error("no temporary folder");
}

BenchFolder::~BenchFolder() {
    std::error_code ignored;
    // The error_code form does not throw, which a destructor must not do.
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path BenchFolder::writeCheatFile(std::string_view name,
                                                  std::size_t records) const {
    std::mt19937_64 random(kSeed);
    std::string bytes;
    bytes.reserve(records * kRecordSize);
    for (std::size_t i = 0; i < records; ++i) {
        bytes += randomRecord(random);
    }
    return write(name, bytes);
}

std::filesystem::path BenchFolder::writeRandomBytes(std::string_view name, std::size_t size) const {
    std::mt19937_64 random(kSeed);
    std::string bytes(size, '\0');
    fillRandom(bytes.data(), bytes.size(), random);
    return write(name, bytes);
}

std::filesystem::path BenchFolder::write(std::string_view name, const std::string& bytes) const {
    const auto file = path_ / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open stays failed through the write, so this catches that case too.
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    return file;
}

} // namespace tmb::bench
