#pragma once

#include <string>

namespace tmb::test {

// The six header lines that begin every code report, each ended by CR LF.
std::string reportHeader();

} // namespace tmb::test
