/*
 * Sets the counter to "001" followed by its two spaces.
 */
#include "RowNumber.h"

namespace tmb {

RowNumber::RowNumber() : start_(kMaxDigits - 3) {
    std::memset(digits_, '0', sizeof digits_);
    digits_[kMaxDigits - 1] = '1';
    std::memcpy(digits_ + kMaxDigits, "  ", 2);
}

} // namespace tmb
