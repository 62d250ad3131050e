#pragma once

#include "text/Windows1252Chars.h"

#include <QString>
#include <string_view>

namespace tmb {

// A row's bytes as the characters windows1252Char gives.
QString decodeWindows1252(std::string_view bytes);

} // namespace tmb
