#pragma once

#include "CheatCode.h"
#include "CodeSelection.h"

#include <functional>
#include <optional>
#include <span>

namespace tmb {

// Calls visit with each code of the cheat file's whole records that the
// selection holds (every code without one), in file order.
void forEachSelectedCode(std::span<const char> cheatFile,
                         const std::optional<CodeSelection>& selection,
                         const std::function<void(const CheatCode&)>& visit);

// The same for a piece of a cheat file read in pieces, whose first record is
// code firstNumber.
void forEachSelectedCode(std::span<const char> records, std::size_t firstNumber,
                         const std::optional<CodeSelection>& selection,
                         const std::function<void(const CheatCode&)>& visit);

} // namespace tmb
