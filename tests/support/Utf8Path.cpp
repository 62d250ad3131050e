/*
 * Goes through a u8string, which std::filesystem takes as UTF-8.
 */
#include "Utf8Path.h"

#include <string>

namespace tmb::test {

std::filesystem::path utf8Path(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

} // namespace tmb::test
