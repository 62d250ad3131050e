/*
 * Runs a write callback on a SafeSave and commits only when it returns true; on false or an
 * exception the save is abandoned.
 */
#include "SaveOutput.h"

#include "TerminalText.h"
#include "files/SafeSave.h"
#include "text/Message.h"

#include <optional>
#include <string>

namespace tmb {

namespace {

// An empty failure counts as success, so the result can be returned as it is.
bool reportFailure(const std::filesystem::path& output, const std::optional<std::string>& failure) {
    if (failure) {
        printMessage(fileErrorMessage(output, "could not be saved", *failure).text);
    }
    return !failure;
}

} // namespace

bool saveOutput(const std::filesystem::path& output, const std::function<bool(ByteSink&)>& write) {
    SafeSave file(output);
    if (!reportFailure(output, file.open())) {
        return false;
    }
    bool written = false;
    try {
        written = write(file);
    } catch (...) {
        // A failure to abandon is printed, but the first exception still reaches the caller.
        reportFailure(output, file.abandon());
        throw;
    }
    if (!written) {
        reportFailure(output, file.abandon());
        return false;
    }
    return reportFailure(output, file.commit());
}

} // namespace tmb
