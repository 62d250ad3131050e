#include "TerminalText.h"

#include <cstdio>

namespace tmb {

void printMessage(std::string_view text) {
    const auto line = escapeControlCharacters(text);
    std::fprintf(stderr, "tallowmerebrook-cli: %s\n", line.c_str());
}

} // namespace tmb
