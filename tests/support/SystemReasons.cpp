/*
 * Supplies the error texts that tests expect: from windowsReason on Windows, as fixed strings
 * elsewhere.
 */
#include "SystemReasons.h"

#ifdef _WIN32
#include "text/WindowsText.h"

#include <windows.h>
#endif

namespace tmb::test {

std::string missingFileReason() {
#ifdef _WIN32
    return windowsReason(ERROR_FILE_NOT_FOUND);
#else
    return "No such file or directory";
#endif
}

std::string missingFolderReason() {
#ifdef _WIN32
    return windowsReason(ERROR_PATH_NOT_FOUND);
#else
    return "No such file or directory";
#endif
}

std::string fileAsFolderReason() {
#ifdef _WIN32
    return windowsReason(ERROR_PATH_NOT_FOUND);
#else
    // The text for ENOTDIR; the two functions above give the one for ENOENT.
    return "Not a directory";
#endif
}

} // namespace tmb::test
