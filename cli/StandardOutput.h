#pragma once

#include <filesystem>

namespace tmb {

// True when standard output is the file at path (as with "game.cht >>
// game.cht"), compared by file identity.
bool standardOutputIs(const std::filesystem::path& path);

} // namespace tmb
