#pragma once

// The flow of the program: cheat file -> 28-byte records -> 43-character code
// rows -> the codes list -> the code report (report/CodeReport.h).

#include "CodeView.h"

#include <filesystem>
#include <functional>

namespace tmb {

inline constexpr std::string_view kEmptyFileText = "The selected file is empty";

// What a cheat file of no bytes at all gets.
Message emptyFileMessage();

// Reads the cheat file at path and, when it holds any bytes, sets the count
// to its number of whole records, clears the codes and appends one row per
// record in file order. The file is read whole before the view is touched, so
// a failure leaves count and codes as they were. afterLengthTaken is passed
// to readCheatFile.
void extractCodes(const std::filesystem::path& path, CodeView& view,
                  const std::function<void()>& afterLengthTaken = {});

} // namespace tmb
