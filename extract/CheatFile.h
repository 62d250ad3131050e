#pragma once

#include "CheatRecord.h"
#include "text/Message.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tmb {

// Pieces of a cheat file are whole records, about 1 MiB each.
inline constexpr std::size_t kCheatFilePieceSize =
    (std::size_t{1} << 20) / kRecordSize * kRecordSize;

// The whole content of a cheat file, or the message that says why it could
// not be had. Piece i holds the bytes from i * kCheatFilePieceSize on (the
// last one the rest), so that a reader can free each piece once it is done.
struct CheatFileBytes {
    std::vector<std::unique_ptr<char[]>> pieces;
    std::size_t size = 0;
    std::optional<Message> failure;
};

// Reads the file at path into memory in one pass and closes it. Only regular
// files are read; a missing file is never created. afterLengthTaken runs
// between taking the length and reading, so tests can change the file there.
CheatFileBytes readCheatFile(const std::filesystem::path& path,
                             const std::function<void()>& afterLengthTaken = {});

} // namespace tmb
