#pragma once

// The flow of the program: cheat file -> 28-byte records -> 43-character code
// rows -> the codes list -> the code report (report/CodeReport.h).

#include "ExtractBytes.h"

#include <filesystem>
#include <functional>

namespace tmb {

// Reads the cheat file at path and, when it holds any bytes, sets the count
// to its number of whole records, clears the codes and appends one row per
// record in file order. The file is streamed in pieces of CheatFile: one
// that cannot be opened or whose first piece cannot be read leaves count and
// codes as they were; a failure in a later piece comes as a message after
// the rows read so far, which a view takes as the end of an unfinished list.
// afterLengthTaken runs between taking the length and reading, so tests can
// change the file there.
void extractCodes(const std::filesystem::path& path, CodeView& view,
                  const std::function<void()>& afterLengthTaken = {});

} // namespace tmb
