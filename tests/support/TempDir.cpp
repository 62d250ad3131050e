/*
 * Gives a test its own folder under the system's temporary path, with helpers to write, list and
 * read files as exact bytes. The folder and all that is in it go with the TempDir object.
 */
#include "TempDir.h"

#include "text/Message.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace tmb::test {

TempDir::TempDir() {
    std::random_device random;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("tallowmerebrook-test-" + std::to_string(random()));
        // False means that the name is taken: another number is tried, so the destructor never
        // removes a folder made by someone else.
        if (std::filesystem::create_directory(candidate)) {
            path_ = std::move(candidate);
            return;
        }
    }
    throw std::runtime_error("no temporary folder");
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code form reports a failed removal without throwing, as a throw from a destructor
    // would end the program.
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::write(const std::filesystem::path& name,
                                     std::string_view bytes) const {
    const auto file = path_ / name;
    // Creates no folders, so one named in name must exist already.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write fixture " + pathText(file));
    }
    return file;
}

std::vector<std::string> TempDir::list(const std::filesystem::path& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_ / folder)) {
        names.push_back(pathText(entry.path().filename()));
    }
    // directory_iterator gives no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + pathText(path));
    }
    // Through the stream buffer whole: a character at a time is many times
    // slower without optimisation, and the tests read megabytes.
    std::ostringstream bytes;
    // An empty file sets only the failbit of bytes, and the result is an empty string.
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

} // namespace tmb::test
