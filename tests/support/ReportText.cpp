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

} // namespace tmb::test
