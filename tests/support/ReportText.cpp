/*
 * Spells out the expected report as bytes, so that a test can compare a written report whole; an
 * empty list gives the header alone.
 */
#include "ReportText.h"

#include "BuildSettings.h"

namespace tmb::test {

std::string reportHeader() {
    return "Tallowmerebrook v1.2    \r\n"
           "by: Quorn_Wimble, Oskelt\r\n" +
           std::string(kWebAddress) +
           "\r\n"
           "\r\n"
           "No.  Description           Decimal    Hex\r\n"
           "-------------------------------------------\r\n";
}

std::string reportOf(const std::vector<std::string>& rows) {
    std::string bytes = reportHeader();
    for (std::size_t n = 1; n <= rows.size(); ++n) {
        std::string number = std::to_string(n);
        // Pads to at least three digits: 7 becomes 007, while 1000 stays as it is.
        if (number.size() < 3) {
            number.insert(0, 3 - number.size(), '0');
        }
        bytes += number + "  " + rows[n - 1] + "\r\n";
    }
    return bytes;
}

} // namespace tmb::test
