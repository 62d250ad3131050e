#include "RowNumber.h"

#include <cstring>

namespace tmb {

RowNumber::RowNumber() : start_(kMaxDigits - 3) {
    std::memset(digits_, '0', sizeof digits_);
    digits_[kMaxDigits - 1] = '1';
}

void RowNumber::next() {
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

std::size_t RowNumber::write(char* out) const {
    const std::size_t length = kMaxDigits - start_;
    std::memcpy(out, digits_ + start_, kWriteSize);
    std::memcpy(out + length, "  ", 2);
    return length + 2;
}

} // namespace tmb
