/*
 * Lets GoogleTest print a NonAsciiName by its plain label.
 */
#include "NonAsciiName.h"

namespace tmb::test {

void PrintTo(const NonAsciiName& name, std::ostream* os) {
    *os << name.name;
}

} // namespace tmb::test
