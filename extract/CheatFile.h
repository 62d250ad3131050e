#pragma once

#include "CheatRecord.h"
#include "files/FileStream.h"
#include "text/Message.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

namespace tmb {

// Pieces of a cheat file are whole records, about 1 MiB each.
inline constexpr std::size_t kCheatFilePieceSize =
    (std::size_t{1} << 20) / kRecordSize * kRecordSize;

// A cheat file read from the front, piece by piece, into one buffer that
// every piece reuses: the file is never held whole, and the pages that take
// its bytes are made once rather than for every piece.
class CheatFile {
public:
    explicit CheatFile(std::filesystem::path path, std::size_t pieceSize = kCheatFilePieceSize);

    // Opens the file and takes its length. It is refused unless a row and its
    // index entry in the list for each of its records fit in memory.
    std::optional<Message> open();
    // The length taken when the file was opened.
    std::uint64_t size() const { return file_.size(); }
    // Reads the next piece: pieceSize bytes, or what is left of the file with
    // its partial record. The piece is empty once the whole length is read.
    std::optional<Message> readPiece();
    // Valid until the next readPiece.
    std::span<const char> piece() const { return {buffer_.get(), pieceLength_}; }

private:
    FileStream file_;
    std::size_t pieceSize_;
    std::unique_ptr<char[]> buffer_;
    std::uint64_t done_ = 0;
    std::size_t pieceLength_ = 0;
};

} // namespace tmb
