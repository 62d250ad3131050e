#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tmb {

// snes9x's freeze stream: "#!s9xsnp:", four digits of version and a line
// feed, then blocks of an 11-byte head (a 3-letter name, ":", six digits of
// length, ":"; or for a longer block "--", four bytes big-endian and ":" in
// place of the digits) and the data. Work RAM is the data of the block named
// RAM, found by walking the heads before it.
class FreezeStream {
public:
    static constexpr std::string_view kSignature = "#!s9xsnp:";

    static bool begins(std::span<const char> bytes);
    // Where the RAM block's data starts in stream, or nothing and fault set
    // to why: a bad first line, a head that is not one, a block past the
    // end, no RAM block, or one not 131072 bytes long.
    static std::optional<std::size_t> workRamStart(std::span<const char> stream,
                                                   std::string& fault);
};

} // namespace tmb
