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

// snes9x's freeze stream: its first line, NAM and CPU blocks, the marked
// work RAM as its RAM block, then SRA and FIL blocks. With longBlockSize, a
// VRA block of that many bytes comes before RAM under a long-length head.
std::string freezeStream(std::size_t longBlockSize = 0);
// Where freezeStream() puts its RAM block's data, without the long block.
inline constexpr std::size_t kFreezeWorkRamStart = 107;
// A RASTATE container: an ACHV block of 5 bytes, the payload as its MEM
// block, END; every block padded with zeros to 8 bytes.
std::string rastate(std::string_view payload);
// Where rastate() puts the payload.
inline constexpr std::size_t kRastatePayloadStart = 32;

// Compressed and uncompressed by zlib's own file and buffer calls, apart
// from the companion's code: gzip through gzwrite and gzread on a file in
// a temporary folder; RZIP as RetroArch writes it, each chunk by compress2
// and read back by uncompress.
std::string gzipped(std::string_view bytes);
std::string gunzipped(std::string_view file);
std::string rzipped(std::string_view bytes, std::uint32_t chunkSize = 131072);
std::string unrzipped(std::string_view file);

// A cheat record that puts value at bank:address, with filler in the bytes
// that are not read.
std::string cheatCode(std::uint8_t value, std::uint8_t bank, std::uint16_t address,
                      std::string_view description);

// Position -> the byte in after, wherever the two differ.
using ChangedBytes = std::map<std::size_t, std::uint8_t>;
ChangedBytes changedBytes(std::string_view before, std::string_view after);

} // namespace tmb::test
