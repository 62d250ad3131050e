#pragma once

#include "ImportedCodes.h"
#include "text/CodePage.h"

#include <cstddef>
#include <span>
#include <string>

namespace tmb {

struct ImportedCheatFile {
    // One 28-byte record per part of each code, in order.
    std::string records;
    // Descriptions cut to fit in 18 bytes, or at a NUL.
    std::size_t cut = 0;
    // Descriptions with characters the code page lacks, now "?".
    std::size_t replaced = 0;
};

// The records of the codes: switched off where a code is off, and each
// description in the code page, up to its first NUL and at most the 18
// bytes the window shows, ending on a whole character.
ImportedCheatFile cheatFileOf(std::span<const ImportedCode> codes, CodePage page);

} // namespace tmb
