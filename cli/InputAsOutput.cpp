#include "InputAsOutput.h"

#include "TerminalText.h"
#include "extract/Message.h"

#include <string>

namespace tmb {

void refuseInputAsOutput(const std::filesystem::path& output, std::string_view input) {
    printMessage("The output file \"" + pathText(output) + "\" is the " + std::string(input) +
                 " itself; choose another output file.");
}

} // namespace tmb
