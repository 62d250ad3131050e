#pragma once

#include "ImportedCodes.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace tmb {

// A snes9x markup cheat file: "cheat" nodes, each with indented children
// "name: ...", "code: ..." (parts joined by "+") and, when the code is on,
// "enable"; blank lines and comments are skipped. A name is taken without
// the blanks at its ends and up to a "//" that starts a comment, as the
// markup does. A node needs a code; one whose
// code cannot be decoded is skipped whole, and any other node or child is
// refused. Each cheat goes to the sink once its node ends.
class Snes9xCheatReader {
public:
    explicit Snes9xCheatReader(CodeReading& reading) : reading_(reading) {}

    // False once the file is refused.
    bool take(std::size_t line, std::string_view text);
    bool finish();
    std::size_t bytesHeld() const { return parts_.capacity() * sizeof(CodePart); }

private:
    bool startNode(std::size_t line, std::string_view text);
    bool takeChild(std::size_t line, std::string_view text);
    bool takeCode(std::size_t line, std::string_view value);

    CodeReading& reading_;
    bool inNode_ = false;
    std::size_t nodeLine_ = 0;
    bool hasName_ = false;
    bool hasCode_ = false;
    bool undecodable_ = false;
    bool enabled_ = false;
    FittedDescription description_;
    std::vector<CodePart> parts_;
};

} // namespace tmb
