#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tmb {

// RetroArch's state container: "RASTATE", version byte 1, then blocks of a
// 4-byte tag, a 32-bit little-endian length and the data padded with zeros
// to a multiple of 8 bytes, the last one "END " of length 0. The core's own
// state is the data of the "MEM " block.
class RastateContainer {
public:
    static constexpr std::string_view kSignature = "RASTATE";

    struct Block {
        std::size_t start = 0;
        std::size_t size = 0;
    };

    static bool begins(std::span<const char> bytes);
    // Where the MEM block's data lies in container, or nothing and fault set
    // to why: another version, a block past the end, or no MEM block before
    // END or the end.
    static std::optional<Block> memBlock(std::span<const char> container, std::string& fault);
};

} // namespace tmb
