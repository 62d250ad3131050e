/*
 * Opens a file, sets where reading ends, and then reads it in pieces into one buffer. Opening
 * comes first, as it sets the end that stopAfterRecords may lower and readPiece works towards.
 */
#include "CheatFile.h"

#include "files/MachineMemory.h"

#include <algorithm>
#include <limits>
#include <new>

namespace tmb {

namespace {

// The rows are refused before anything is allocated, as the system would
// rather end the program than refuse an allocation.
bool rowsFitInMemory(std::uint64_t size, std::size_t pieceSize) {
    if (size > std::numeric_limits<std::size_t>::max()) {
        return false;
    }
    const std::uint64_t memory = usableMemoryBytes();
    // A file of 28,000,000 bytes has 1,000,000 records, which need 43 + 8 bytes each: 51,000,000
    // bytes besides the piece. A memory of 0 refuses nothing.
    const std::uint64_t needed =
        pieceSize + size / kRecordSize * (kCodeRowLength + sizeof(std::uint64_t));
    return memory == 0 || needed <= memory;
}

} // namespace

CheatFile::CheatFile(std::filesystem::path path, std::size_t pieceSize)
    : file_(std::move(path)), pieceSize_(pieceSize) {}

std::optional<Message> CheatFile::openToStream() {
    if (auto message = file_.open()) {
        return message;
    }
    end_ = file_.size();
    return std::nullopt;
}

std::optional<Message> CheatFile::open() {
    if (auto message = openToStream()) {
        return message;
    }
    if (!rowsFitInMemory(file_.size(), pieceSize_)) {
        return file_.readFailure("it is too large for this machine's memory");
    }
    return std::nullopt;
}

void CheatFile::stopAfterRecords(std::uint64_t records) {
    // Dividing the size avoids a product that could overflow. In a file of 100 bytes, 3 records
    // end the reading at 84, without the partial record; 4 leave the end as it was.
    if (records <= file_.size() / kRecordSize) {
        end_ = records * kRecordSize;
    }
}

std::optional<Message> CheatFile::readPiece() {
    // The inner min keeps the subtraction from wrapping when stopAfterRecords has put the end
    // before what is already read.
    pieceLength_ =
        static_cast<std::size_t>(std::min<std::uint64_t>(pieceSize_, end_ - std::min(end_, done_)));
    if (pieceLength_ == 0) {
        return std::nullopt;
    }
    if (!buffer_) {
        try {
            // Made at the first piece and with its length, so a small file takes a small buffer.
            buffer_ = std::make_unique_for_overwrite<char[]>(pieceLength_);
        } catch (const std::bad_alloc&) {
            pieceLength_ = 0;
            return file_.readFailure("there is not enough memory to hold it");
        }
    }
    if (auto message = file_.read(buffer_.get(), pieceLength_)) {
        // An empty piece after a failure keeps piece() from showing bytes that were not read.
        pieceLength_ = 0;
        return message;
    }
    done_ += pieceLength_;
    return std::nullopt;
}

} // namespace tmb
