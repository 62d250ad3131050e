/*
 * Prints the refusal that codesBeyondFileText words for an out-of-range selection; no text from it
 * means that the selection fits.
 */
#include "CodeNumbers.h"

#include "TerminalText.h"
#include "state/StateTexts.h"

namespace tmb {

bool codesWithinFile(const std::filesystem::path& cheatFile,
                     const std::optional<CodeSelection>& codes, std::size_t count) {
    if (const auto refusal = codesBeyondFileText(cheatFile, codes, count)) {
        printMessage(*refusal);
        return false;
    }
    return true;
}

} // namespace tmb
