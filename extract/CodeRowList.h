#pragma once

#include "CodeRowFormat.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace tmb {

// The code rows of the list, as bytes. The row of a cheat record is kept as
// the record's 18 description bytes and its code word and formatted again
// when asked for; so is a row given as bytes that writeCodeRow gives back
// byte for byte from those 20 bytes. Any other row is kept as its bytes, in
// blocks that grow to 4 MiB with an eight-byte index entry each. A million
// rows of a cheat file thus cost 20 MB.
class CodeRowList {
public:
    static constexpr std::size_t kMaxRowLength = std::size_t{1} << 22;

    void clear();
    // Throws std::length_error for a row longer than kMaxRowLength.
    void append(std::string_view row);
    // The row writeCodeRow makes of record, taken as it is: the formatter
    // makes it right, so it is not read back.
    void appendRowOf(std::span<const char, kRecordSize> record);

    std::size_t size() const { return compactRows_ + index_.size(); }
    bool empty() const { return size() == 0; }
    // Valid until the next call on the list.
    std::string_view operator[](std::size_t row) const;

private:
    // The code word and the description as the record holds them (a NUL
    // ends the description early).
    struct CompactRow {
        std::array<char, 2> word;
        std::array<char, kDescriptionSize> description;
    };
    static constexpr std::size_t kCompactBlockRows = std::size_t{1} << 16;

    static constexpr std::size_t kBlockSize = kMaxRowLength;
    static constexpr std::size_t kFirstBlockSize = std::size_t{1} << 12;
    static constexpr unsigned kLengthBits = 23;

    bool appendCompact(std::string_view row);
    CompactRow& appendCompact();
    void appendBytes(std::string_view row);
    std::string_view bytesRow(std::size_t stored) const;

    std::vector<std::unique_ptr<CompactRow[]>> compactBlocks_;
    std::size_t compactRows_ = 0;

    // Rows kept as bytes, and where each stands in the list (ascending).
    std::vector<std::size_t> bytesRowPositions_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t lastBlockCapacity_ = 0;
    std::size_t usedInLastBlock_ = 0;
    // Each entry packs the row's start (block * kBlockSize + offset in the
    // block, which is never larger than kBlockSize) and its length.
    std::vector<std::uint64_t> index_;

    mutable CodeRowBytes formatted_{};
};

} // namespace tmb
