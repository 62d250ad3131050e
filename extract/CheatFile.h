#pragma once

#include "Message.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace tmb {

// The whole content of a cheat file, or the message that says why it could
// not be had.
struct CheatFileBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::optional<Message> failure;
};

// Reads the file at path into memory in one pass and closes it. Only regular
// files are read; a missing file is never created. afterLengthTaken runs
// between taking the length and reading, so tests can change the file there.
CheatFileBytes readCheatFile(const std::filesystem::path& path,
                             const std::function<void()>& afterLengthTaken = {});

} // namespace tmb
