#pragma once

#include <cstddef>

namespace tmb {

// The number of a report line, written with at least three digits and
// zero-filled ("001", "999", "1000"), counted up one line at a time so that
// each line costs a digit or two instead of a division per digit.
class RowNumber {
public:
    static constexpr std::size_t kMaxDigits = 20;
    // What write may touch: a fixed-size copy is cheaper than an exact one.
    static constexpr std::size_t kWriteSize = kMaxDigits;

    // Starts at 1.
    RowNumber();

    void next();
    // Writes the digits and then two spaces into out, which must have room
    // for kWriteSize + 2 bytes; returns how many of them the line keeps.
    std::size_t write(char* out) const;

private:
    // Right-aligned in the first kMaxDigits bytes; the rest is padding that
    // the fixed-size copy reads.
    char digits_[kMaxDigits + kWriteSize];
    std::size_t start_;
};

} // namespace tmb
