/*
 * Parses a memory limit given as text, so that "4096\n" gives 4096 and "max" gives none.
 */
#include "MachineMemory.h"

#include <charconv>

namespace tmb {

std::optional<std::uint64_t> cgroupLimitOf(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.remove_suffix(1);
    }
    std::uint64_t bytes = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bytes);
    // Text with anything after the digits, such as "12x", or a number beyond 64 bits is refused
    // whole.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace tmb
