#pragma once

#include <string>

namespace tmb::test {

// The system's reasons as the core words them on this system: POSIX gives
// one text for both, Windows tells a missing file from a missing folder.
std::string missingFileReason();
std::string missingFolderReason();
// A path that goes on below a plain file: POSIX says it is not a folder,
// Windows that the path is not found.
std::string fileAsFolderReason();

} // namespace tmb::test
