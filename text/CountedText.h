#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tmb {

// "1 code", "2 codes": n and the singular or the plural, for summaries.
std::string counted(std::size_t n, std::string_view one, std::string_view many);

} // namespace tmb
