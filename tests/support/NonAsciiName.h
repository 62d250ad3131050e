#pragma once

#include <ostream>

namespace tmb::test {

// A folder and a file name, as UTF-8, that only reach the file system intact
// when paths stay wide on Windows.
struct NonAsciiName {
    const char* name;
    const char* folder;
    const char* stem; // of the cheat file (.cht) and the report (.txt)
};

inline constexpr NonAsciiName kNonAsciiNames[] = {
    {"Accented", "Caf\u00e9 M\u00fcller", "Spi\u00e9l \u00e0 \u00f1"},
    {"Cjk", "\u65e5\u672c\u8a9e\u306e\u30d5\u30a9\u30eb\u30c0", "\u30b2\u30fc\u30e0"},
    {"OutsideTheBasicPlane", "saves \U0001F3AE", "\U0001F600"},
};

void PrintTo(const NonAsciiName& name, std::ostream* os);

} // namespace tmb::test
