#include "CodeRowList.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tmb {

void CodeRowList::clear() {
    blocks_.clear();
    lastBlockCapacity_ = 0;
    usedInLastBlock_ = 0;
    std::vector<std::uint64_t>().swap(index_);
}

void CodeRowList::append(std::string_view row) {
    if (row.size() > kMaxRowLength) {
        throw std::length_error("code row too long");
    }
    if (blocks_.empty() || lastBlockCapacity_ - usedInLastBlock_ < row.size()) {
        // Blocks double up to their full size, so a short list stays small.
        const std::size_t grown =
            blocks_.empty() ? kFirstBlockSize : std::min(lastBlockCapacity_ * 2, kBlockSize);
        lastBlockCapacity_ = std::max(grown, row.size());
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(lastBlockCapacity_));
        usedInLastBlock_ = 0;
    }
    const std::uint64_t start = (blocks_.size() - 1) * kBlockSize + usedInLastBlock_;
    std::memcpy(blocks_.back().get() + usedInLastBlock_, row.data(), row.size());
    usedInLastBlock_ += row.size();
    index_.push_back(start << kLengthBits | row.size());
}

std::string_view CodeRowList::operator[](std::size_t row) const {
    const std::uint64_t entry = index_[row];
    const std::uint64_t start = entry >> kLengthBits;
    const std::size_t length = entry & ((std::uint64_t{1} << kLengthBits) - 1);
    return {blocks_[start / kBlockSize].get() + start % kBlockSize, length};
}

} // namespace tmb
