#pragma once

namespace tmb {

// Makes SIGINT, SIGTERM and SIGHUP (Ctrl+C and the console closing on
// Windows) remove the temporary file of a save under way before the
// companion ends as the signal would have ended it.
void removeTemporaryFileOnSignal();

} // namespace tmb
