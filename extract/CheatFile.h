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

// Pieces of a cheat file are whole records, about 512 KiB each, which stay in
// the processor's cache while their rows are formatted: against 1 MiB the
// report ran as fast or faster to disk, tmpfs and /dev/null at 1 and 10
// million records, with 0.5 MiB less memory.
inline constexpr std::size_t kCheatFilePieceSize =
    (std::size_t{512} << 10) / kRecordSize * kRecordSize;

// A cheat file read from the front, piece by piece, into one buffer that
// every piece reuses: the file is never held whole, and the pages that take
// its bytes are made once rather than for every piece. The window's list,
// the report, the export and the save-state modes all read it here.
class CheatFile {
public:
    explicit CheatFile(std::filesystem::path path, std::size_t pieceSize = kCheatFilePieceSize);

    // Opens the file and takes its length. It is refused unless a row and its
    // index entry in the list for each of its records fit in memory.
    std::optional<Message> open();
    // Opens the file and takes its length, for a reader that keeps nothing
    // of a piece once it has gone through it.
    std::optional<Message> openToStream();
    // From now on reading ends after the first records records, or at the
    // end of the file when that comes first.
    void stopAfterRecords(std::uint64_t records);
    // The length taken when the file was opened.
    std::uint64_t size() const { return file_.size(); }
    // Reads the next piece: pieceSize bytes, or what is left of the file with
    // its partial record (or of the records to read). The piece is empty
    // once the whole length is read.
    std::optional<Message> readPiece();
    // Valid until the next readPiece.
    std::span<const char> piece() const { return {buffer_.get(), pieceLength_}; }

private:
    FileStream file_;
    std::size_t pieceSize_;
    std::unique_ptr<char[]> buffer_;
    std::uint64_t done_ = 0;
    std::uint64_t end_ = 0;
    std::size_t pieceLength_ = 0;
};

} // namespace tmb
