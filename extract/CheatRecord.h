#pragma once

#include <cstddef>
#include <cstdint>

namespace tmb {

// A cheat file is a sequence of 28-byte records with no header; only the code
// word and the description of each record are read.
inline constexpr std::size_t kRecordSize = 28;
inline constexpr std::size_t kCodeWordOffset = 2;
inline constexpr std::size_t kDescriptionOffset = 8;
inline constexpr std::size_t kDescriptionSize = 18;

// Added to the unsigned code word to give a code's offset.
inline constexpr std::int64_t kOffsetBase = 3091;

// Every code row is this long: 18 + 4 + 10 + 1 + 10 characters.
inline constexpr std::size_t kCodeRowLength = 43;

} // namespace tmb
