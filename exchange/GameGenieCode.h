#pragma once

#include "CodePart.h"

#include <optional>
#include <string>
#include <string_view>

namespace tmb {

// A SNES Game Genie code "XXXX-YYYY" in any case: the first two letters are
// the value, the other six a scrambled 24-bit address. Nothing, with error
// set, when it is not one.
std::optional<CodePart> decodeGameGenie(std::string_view code, std::string& error);

} // namespace tmb
