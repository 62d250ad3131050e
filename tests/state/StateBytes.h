#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace tmb::test {

// Work RAM of the fixture states: each byte marked by its index, so that a
// byte read or written at a wrong position shows.
std::uint8_t markedWorkRamByte(std::size_t index);

// A save state: the signature with version, 3065 filler bytes, the marked
// work RAM, then a tail of tailSize bytes unlike both.
std::string saveState(std::size_t tailSize = 1000, std::string_view version = "143");

// A cheat record that puts value at bank:address, with filler in the bytes
// that are not read.
std::string cheatCode(std::uint8_t value, std::uint8_t bank, std::uint16_t address,
                      std::string_view description);

// Position -> the byte in after, wherever the two differ.
using ChangedBytes = std::map<std::size_t, std::uint8_t>;
ChangedBytes changedBytes(std::string_view before, std::string_view after);

} // namespace tmb::test
