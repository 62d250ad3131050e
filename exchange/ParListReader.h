#pragma once

#include "ImportedCodes.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace tmb {

// A PAR or Game Genie list: "code[+code...] : description" per line, blank
// lines and comments skipped. The code ends at the first colon that is not
// inside an "aaaaaa:vv" part; the description is all that follows it, less
// the one space after it. A list cannot say "off", so every code is on. A
// line whose code cannot be decoded is skipped; a line with no colon at all
// is not one of a list.
class ParListReader {
public:
    explicit ParListReader(CodeReading& reading) : reading_(reading) {}

    // False once the list is refused.
    bool take(std::size_t line, std::string_view text);
    bool finish() { return true; }
    std::size_t bytesHeld() const { return parts_.capacity() * sizeof(CodePart); }

private:
    CodeReading& reading_;
    std::vector<CodePart> parts_;
};

} // namespace tmb
