#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tmb {

// A gzip file as zlib's gzopen writes it: one member, whose CRC and length
// zlib checks as it inflates.
class GzipStream {
public:
    static bool begins(std::span<const char> bytes);
    // The uncompressed bytes, or nothing and fault set to why: damaged, cut
    // short, going on past its end, or longer than limit once inflated
    // (found before more than limit bytes are held).
    static std::optional<std::vector<char>> decode(std::span<const char> bytes, std::size_t limit,
                                                   std::string& fault);
    // A gzip file of bytes, deflated at zlib's default level.
    static std::vector<char> encode(std::span<const char> bytes);
};

} // namespace tmb
