#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace tmb {

// The code rows of the list, as bytes. Rows live in blocks that grow to 4 MiB,
// with an eight-byte index entry each, so a million rows cost little more
// than their bytes and are never copied once appended.
class CodeRowList {
public:
    static constexpr std::size_t kMaxRowLength = std::size_t{1} << 22;

    void clear();
    // Throws std::length_error for a row longer than kMaxRowLength.
    void append(std::string_view row);

    std::size_t size() const { return index_.size(); }
    bool empty() const { return index_.empty(); }
    // Valid until the list is cleared.
    std::string_view operator[](std::size_t row) const;

private:
    static constexpr std::size_t kBlockSize = kMaxRowLength;
    static constexpr std::size_t kFirstBlockSize = std::size_t{1} << 12;
    static constexpr unsigned kLengthBits = 23;

    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t lastBlockCapacity_ = 0;
    std::size_t usedInLastBlock_ = 0;
    // Each entry packs the row's start (block * kBlockSize + offset in the
    // block, which is never larger than kBlockSize) and its length.
    std::vector<std::uint64_t> index_;
};

} // namespace tmb
