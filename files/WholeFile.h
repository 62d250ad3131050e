#pragma once

#include "text/Message.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tmb {

// The whole content of a file, or the message that says why it could not be
// had. Piece i holds the bytes from i * pieceSize on (the last one the
// rest), so that a reader can free each piece once it is done with it.
struct WholeFile {
    std::vector<std::unique_ptr<char[]>> pieces;
    std::size_t size = 0;
    std::optional<Message> failure;
};

// What reading a file of a given size costs in memory, with what the caller
// makes of the bytes.
using MemoryNeeded = std::function<std::uint64_t(std::uint64_t size)>;

// Reads the file at path into memory in one pass and closes it. Only regular
// files are read; a missing file is never created. A file whose memoryNeeded
// does not fit in the memory this process may use is refused before anything
// is allocated, as the system would rather end the program than refuse an
// allocation. afterLengthTaken runs between taking the length and reading,
// so tests can change the file there.
WholeFile readWholeFile(const std::filesystem::path& path, std::size_t pieceSize,
                        const MemoryNeeded& memoryNeeded,
                        const std::function<void()>& afterLengthTaken = {});

} // namespace tmb
