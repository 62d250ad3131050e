#pragma once

#include <string>
#include <vector>

namespace tmb::test {

// The six header lines that begin every code report, each ended by CR LF.
std::string reportHeader();

// The whole report of a list, written out independently of the writer: the
// header, then each row numbered from 001, every line ended by CR LF.
std::string reportOf(const std::vector<std::string>& rows);

} // namespace tmb::test
