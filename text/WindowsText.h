#pragma once

#include <string>
#include <string_view>

namespace tmb {

// UTF-16 text of the Windows API as UTF-8. An unpaired surrogate, which a
// Windows file name may hold, becomes U+FFFD instead of failing.
std::string utf8Text(std::wstring_view text);

// The system's own words for a Windows error code, in the user's language,
// as UTF-8 and without the closing period and line end, so that it reads as
// the end of a message the way the POSIX reasons do.
std::string windowsReason(unsigned long error);

// windowsReason of the calling thread's last error.
std::string lastWindowsReason();

} // namespace tmb
