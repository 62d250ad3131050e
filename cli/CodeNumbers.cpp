#include "CodeNumbers.h"

#include "CountedText.h"
#include "TerminalText.h"
#include "text/Digits.h"
#include "text/Message.h"

namespace tmb {

bool codesWithinFile(const std::filesystem::path& cheatFile,
                     const std::optional<CodeSelection>& codes, std::size_t count) {
    if (codes && codes->highest() > count) {
        printMessage(fileErrorMessage(cheatFile, "has no code " + decimal(codes->highest()),
                                      "it holds " + counted(count, "code", "codes"))
                         .text);
        return false;
    }
    return true;
}

} // namespace tmb
