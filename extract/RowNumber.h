#pragma once

#include <cstddef>
#include <cstring>

namespace tmb {

// The number of a report line, written with at least three digits and
// zero-filled ("001", "999", "1000"), counted up one line at a time so that
// each line costs a digit or two instead of a division per digit. Inline, so
// that a loop over many lines makes no call per line.
class RowNumber {
public:
    static constexpr std::size_t kMaxDigits = 20;
    // What write may touch: the digits and two spaces in one fixed-size copy,
    // which is cheaper than an exact one.
    static constexpr std::size_t kWriteSize = kMaxDigits;

    // Starts at 1.
    RowNumber();

    void next() {
        std::size_t at = kMaxDigits;
        while (at > start_ && digits_[at - 1] == '9') {
            digits_[--at] = '0';
        }
        if (at > start_) {
            ++digits_[at - 1];
        } else if (start_ > 0) { // no list reaches 10^20 rows
            digits_[--start_] = '1';
        }
    }
    // Writes the digits and then two spaces into out, which must have room
    // for kWriteSize + 2 bytes; returns how many of them the line keeps.
    std::size_t write(char* out) const {
        std::memcpy(out, digits_ + start_, kWriteSize + 2);
        return kMaxDigits - start_ + 2;
    }

private:
    // Right-aligned in the first kMaxDigits bytes, then the two spaces; the
    // rest is padding that the fixed-size copy reads.
    char digits_[kMaxDigits + 2 + kWriteSize];
    std::size_t start_;
};

} // namespace tmb
