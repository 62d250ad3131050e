#pragma once

#include <filesystem>
#include <string_view>

namespace tmb::test {

// A path from UTF-8 text, on every system (a plain char string is taken in
// the ANSI code page on Windows).
std::filesystem::path utf8Path(std::string_view text);

} // namespace tmb::test
