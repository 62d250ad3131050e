#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tmb {

// RetroArch's compressed states: "#RZIPv", version 1, "#", the chunk size
// (32-bit little-endian), the uncompressed size (64-bit little-endian), then
// chunks of a 32-bit little-endian length and zlib data, each chunk inflating
// to the chunk size but the last.
class RzipStream {
public:
    struct Content {
        std::vector<char> bytes;
        std::uint32_t chunkSize = 0;
    };

    static bool begins(std::span<const char> bytes);
    // The uncompressed bytes and the chunk size, or nothing and fault set to
    // why: a header, chunk length or total size that does not hold, damaged
    // zlib data, or a total size past limit (refused before it is allocated).
    static std::optional<Content> decode(std::span<const char> bytes, std::size_t limit,
                                         std::string& fault);
    static std::vector<char> encode(std::span<const char> bytes, std::uint32_t chunkSize);
};

} // namespace tmb
