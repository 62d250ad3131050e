/*
 * Only prints the refusal; the caller compares the files and stops the run.
 */
#include "InputAsOutput.h"

#include "TerminalText.h"
#include "text/Message.h"

#include <string>

namespace tmb {

void refuseInputAsOutput(const std::filesystem::path& output, std::string_view input) {
    printMessage(sameFileText(output, input));
}

} // namespace tmb
