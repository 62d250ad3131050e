#pragma once

#include <stdexcept>

namespace tmb {

// Thrown when the cheat file fails part way through a report; the message
// has been shown already.
class CheatFileReadFailure final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace tmb
