#pragma once

#include "CheatRecord.h"
#include "files/WholeFile.h"

#include <cstddef>
#include <filesystem>
#include <functional>

namespace tmb {

// Pieces of a cheat file are whole records, about 1 MiB each.
inline constexpr std::size_t kCheatFilePieceSize =
    (std::size_t{1} << 20) / kRecordSize * kRecordSize;

// Reads a cheat file whole, in pieces of kCheatFilePieceSize. It is refused
// unless its bytes and, for each of its records, a code row and its index
// entry in the list fit in memory together.
WholeFile readCheatFile(const std::filesystem::path& path,
                        const std::function<void()>& afterLengthTaken = {});

} // namespace tmb
