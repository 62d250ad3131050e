/*
 * Stores rows in two forms, 20-byte compact entries and plain bytes, and finds them again by list
 * position. append tries the compact form and falls back to bytes, while appendRowOf copies a
 * record's fields straight into a compact entry. Only the positions of byte rows are recorded; a
 * compact row's entry number follows from how many byte rows stand before it. Reading a compact
 * row formats it into one buffer shared by such reads.
 */
#include "CodeRowList.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tmb {

namespace {

constexpr std::size_t kDecimalColumn = 22;
constexpr std::size_t kDecimalWidth = 10;

// The code word whose offset the row's decimal field holds, if any.
bool wordOfDecimalField(std::string_view row, std::uint16_t& word) {
    // Five digits are enough for the largest offset, 68626, and cannot overflow 32 bits; a
    // four-digit offset stops at its padding space. The row must reach kDecimalColumn, or substr
    // throws, so the caller checks the length first.
    std::uint32_t offset = 0;
    for (const char c : row.substr(kDecimalColumn, 5)) {
        if (c < '0' || c > '9') {
            break;
        }
        offset = offset * 10 + static_cast<std::uint32_t>(c - '0');
    }
    const auto base = static_cast<std::uint32_t>(kOffsetBase);
    // Testing offset < base first keeps the subtraction from wrapping. With base 3091, "3091"
    // gives word 0 and "68627" is refused.
    if (offset < base || offset - base > 0xFFFF) {
        return false;
    }
    word = static_cast<std::uint16_t>(offset - base);
    return true;
}

} // namespace

void CodeRowList::clear() {
    // Swapping with an empty vector gives its memory back, which clear() alone need not do.
    std::vector<std::unique_ptr<CompactRow[]>>().swap(compactBlocks_);
    compactRows_ = 0;
    std::vector<std::size_t>().swap(bytesRowPositions_);
    blocks_.clear();
    lastBlockCapacity_ = 0;
    usedInLastBlock_ = 0;
    std::vector<std::uint64_t>().swap(index_);
}

void CodeRowList::append(std::string_view row) {
    // The limit keeps a row within one block of kBlockSize and its length within the kLengthBits
    // of an index entry.
    if (row.size() > kMaxRowLength) {
        throw std::length_error("code row too long");
    }
    if (!appendCompact(row)) {
        appendBytes(row);
    }
}

void CodeRowList::appendRowOf(std::span<const char, kRecordSize> record) {
    CompactRow& row = appendCompact();
    std::memcpy(row.word.data(), record.data() + kCodeWordOffset, row.word.size());
    std::memcpy(row.description.data(), record.data() + kDescriptionOffset, row.description.size());
}

bool CodeRowList::appendCompact(std::string_view row) {
    static_assert(kDecimalColumn + kDecimalWidth <= kCodeRowLength);
    static_assert(sizeof(CompactRow::description) == kDescriptionFieldWidth);
    std::uint16_t word = 0;
    // A field without a NUL is its own description bytes.
    if (row.size() != kCodeRowLength || !wordOfDecimalField(row, word) ||
        std::memchr(row.data(), '\0', kDescriptionFieldWidth) != nullptr) {
        return false;
    }
    DescriptionField field;
    std::memcpy(field.data(), row.data(), field.size());
    CodeRowBytes again;
    writeCodeRow(field, word, again.data());
    // Parsing looked only at the leading decimal digits, so the whole row is formatted again and
    // compared. A row with, say, lower-case hexadecimal digits differs here and is kept as bytes.
    if (std::memcmp(again.data(), row.data(), again.size()) != 0) {
        return false;
    }
    CompactRow& compact = appendCompact();
    // Low byte first, as in a record, so that operator[] can copy it back unchanged.
    compact.word = {static_cast<char>(word & 0xFF), static_cast<char>(word >> 8)};
    std::memcpy(compact.description.data(), field.data(), field.size());
    return true;
}

// Blocks are made with new[] and no initialiser, left uninitialised as
// make_unique_for_overwrite leaves them where the C++ library has it (not the
// web build's, Debian 12's).
CodeRowList::CompactRow& CodeRowList::appendCompact() {
    // A multiple of kCompactBlockRows means that no block exists yet or the last is full: row
    // 65536 opens the second block.
    if (compactRows_ % kCompactBlockRows == 0) {
        compactBlocks_.push_back(std::unique_ptr<CompactRow[]>(new CompactRow[kCompactBlockRows]));
    }
    return compactBlocks_.back()[compactRows_++ % kCompactBlockRows];
}

void CodeRowList::appendBytes(std::string_view row) {
    // A row is never split, so whatever is left of a block too small for it stays unused.
    if (blocks_.empty() || lastBlockCapacity_ - usedInLastBlock_ < row.size()) {
        // Blocks double up to their full size, so a short list stays small.
        const std::size_t grown =
            blocks_.empty() ? kFirstBlockSize : std::min(lastBlockCapacity_ * 2, kBlockSize);
        // A row larger than the next doubling sets the block's size: after a 4096-byte block, a
        // row of 10000 bytes gets a block of 10000.
        lastBlockCapacity_ = std::max(grown, row.size());
        blocks_.push_back(std::unique_ptr<char[]>(new char[lastBlockCapacity_]));
        usedInLastBlock_ = 0;
    }
    // Blocks count as kBlockSize long here whatever their real capacity. Offset 100 in block 2
    // gives 8388708, which bytesRow splits back into 2 and 100.
    const std::uint64_t start = (blocks_.size() - 1) * kBlockSize + usedInLastBlock_;
    std::memcpy(blocks_.back().get() + usedInLastBlock_, row.data(), row.size());
    usedInLastBlock_ += row.size();
    // size() counts index_, so the position must be taken before the entry is added.
    bytesRowPositions_.push_back(size());
    index_.push_back(start << kLengthBits | row.size());
}

std::string_view CodeRowList::bytesRow(std::size_t stored) const {
    const std::uint64_t entry = index_[stored];
    const std::uint64_t start = entry >> kLengthBits;
    const std::size_t length = entry & ((std::uint64_t{1} << kLengthBits) - 1);
    return {blocks_[start / kBlockSize].get() + start % kBlockSize, length};
}

std::string_view CodeRowList::operator[](std::size_t row) const {
    // Rows kept as bytes are rare (none for a cheat file), so the search
    // costs nothing in practice.
    const auto found = std::lower_bound(bytesRowPositions_.begin(), bytesRowPositions_.end(), row);
    // With byte rows at positions 2 and 5, row 4 has one before it and is compact entry 3.
    const auto bytesBefore = static_cast<std::size_t>(found - bytesRowPositions_.begin());
    if (found != bytesRowPositions_.end() && *found == row) {
        return bytesRow(bytesBefore);
    }
    const std::size_t compact = row - bytesBefore;
    const CompactRow& kept =
        compactBlocks_[compact / kCompactBlockRows][compact % kCompactBlockRows];
    // Only the two fields that writeCodeRow reads are filled in; the rest of the record stays
    // zero.
    std::array<char, kRecordSize> record{};
    std::memcpy(record.data() + kCodeWordOffset, kept.word.data(), kept.word.size());
    std::memcpy(record.data() + kDescriptionOffset, kept.description.data(),
                kept.description.size());
    // This const method writes formatted_, so reading another compact row changes the text behind
    // an earlier view.
    writeCodeRow(record, formatted_.data());
    return {formatted_.data(), formatted_.size()};
}

} // namespace tmb
