/*
 * Reads nodes by indentation: an unindented line starts a cheat, and an indented one adds to the
 * open cheat. The fields gathered for the open node are delivered by finish, which runs when the
 * next node starts and must run once more after the last line. Repeated names or codes refuse the
 * file.
 */
#include "Snes9xCheatReader.h"

#include "TextLines.h"

#include <string>

namespace tmb {

bool Snes9xCheatReader::take(std::size_t line, std::string_view text) {
    if (isBlankOrComment(text)) {
        return true;
    }
    // Looks at the raw line, as the indentation is gone once the blanks are removed. The line has
    // a first character because blank lines returned above.
    if (text.front() != ' ' && text.front() != '\t') {
        return startNode(line, withoutBlanks(text));
    }
    if (!inNode_) {
        return reading_.fail(line, "a cheat file starts with a \"cheat\" node");
    }
    return takeChild(line, withoutBlanks(text));
}

// Closes the open node, if there is one; with none it succeeds, so the first node and a file
// without cheats both pass.
bool Snes9xCheatReader::finish() {
    if (!inNode_) {
        return true;
    }
    if (!hasCode_) {
        return reading_.fail(nodeLine_, "this cheat has no code");
    }
    if (undecodable_) {
        ++reading_.summary().skipped;
    } else {
        reading_.take(parts_, description_, enabled_);
    }
    inNode_ = false;
    return true;
}

bool Snes9xCheatReader::startNode(std::size_t line, std::string_view text) {
    if (text != "cheat") {
        return reading_.fail(line, "a node other than \"cheat\"");
    }
    // The node before must be delivered before the fields below are reset, as it still lives in
    // them.
    if (!finish()) {
        return false;
    }
    inNode_ = true;
    nodeLine_ = line;
    hasName_ = false;
    hasCode_ = false;
    undecodable_ = false;
    enabled_ = false;
    description_ = FittedDescription{};
    return true;
}

bool Snes9xCheatReader::takeChild(std::size_t line, std::string_view text) {
    if (text == "enable") {
        enabled_ = true;
        return true;
    }
    const auto colon = text.find(':');
    // Without a colon the key is the whole text, so a bare "name" would match; the tests below
    // therefore ask for the colon too.
    const auto key = text.substr(0, colon);
    // As the markup reads a value: up to a "//" comment, without the blanks
    // around it.
    const auto rest = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
    // "code: 7e0dbe=09 // lives" gives "7e0dbe=09".
    const auto value = withoutBlanks(rest.substr(0, rest.find("//")));
    if (key == "name" && colon != std::string_view::npos) {
        if (hasName_) {
            return reading_.fail(line, "this cheat has a second name");
        }
        hasName_ = true;
        description_ = reading_.fit(value);
        return true;
    }
    if (key == "code" && colon != std::string_view::npos) {
        return takeCode(line, value);
    }
    return reading_.fail(line, "a cheat's lines are \"name: ...\", \"code: ...\" and \"enable\"");
}

bool Snes9xCheatReader::takeCode(std::size_t line, std::string_view value) {
    if (hasCode_) {
        return reading_.fail(line, "this cheat has a second code");
    }
    hasCode_ = true;
    std::string error;
    if (!parseCode(value, parts_, error)) {
        // The node stays open and its other lines are still checked; finish then counts it as
        // skipped instead of delivering it.
        undecodable_ = true;
        reading_.skip(line, error);
    }
    return true;
}

} // namespace tmb
