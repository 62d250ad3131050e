/*
 * Joins a number and its noun; only 1 takes the singular, so 0 takes the plural.
 */
#include "CountedText.h"

#include "Digits.h"

namespace tmb {

std::string counted(std::size_t n, std::string_view one, std::string_view many) {
    std::string text = decimal(n);
    text += ' ';
    text += n == 1 ? one : many;
    return text;
}

} // namespace tmb
