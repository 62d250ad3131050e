/*
 * Joins the fixed header, the web address and the numbered rows into the expected bytes of a
 * report.
 */
#include "ExpectedReport.h"

#include "BuildSettings.h"

namespace tmb::test {

std::string expectedReport(const std::vector<std::string>& rows) {
    std::string bytes = "Tallowmerebrook v1.2    \r\n"
                        "by: Quorn_Wimble, Oskelt\r\n" +
                        std::string(kWebAddress) +
                        "\r\n"
                        "\r\n"
                        "No.  Description           Decimal    Hex\r\n"
                        "-------------------------------------------\r\n";
    for (std::size_t n = 1; n <= rows.size(); ++n) {
        // The two zeros are fixed: row 1 gets "001", but a tenth would get "0010".
        bytes += "00" + std::to_string(n) + "  " + rows[n - 1] + "\r\n";
    }
    return bytes;
}

} // namespace tmb::test
