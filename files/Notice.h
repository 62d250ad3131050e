#pragma once

#include <string_view>

namespace tmb {

// A line for the user about a file that no caller waits for, such as a kept
// copy that could not be removed after a good save: on standard error,
// escaped, unless the program says where such lines go.
void tellUser(std::string_view text);

using NoticeOutput = void (*)(std::string_view text);
// nullptr sends the lines to standard error again.
void setNoticeOutput(NoticeOutput output);

} // namespace tmb
