#pragma once

#include <string>
#include <vector>

namespace tmb::test {

// The report of a list of fewer than ten rows, written out by hand: the six
// header lines, then "00n  " and the row, each line ended by CR LF.
std::string expectedReport(const std::vector<std::string>& rows);

} // namespace tmb::test
