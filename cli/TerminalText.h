#pragma once

#include "text/EscapedText.h"

#include <string_view>

namespace tmb {

// One line on standard error, after the companion's name, escaped as a
// message is.
void printMessage(std::string_view text);

} // namespace tmb
