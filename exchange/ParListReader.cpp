/*
 * Turns each line of a list into one code and hands it to the shared reading at once, so nothing
 * waits for the end of the input. A line passes through a search for the colon that ends its code,
 * then the decoding, then the fitting of its description. The decoded parts go into one vector
 * that every line reuses.
 */
#include "ParListReader.h"

#include "TextLines.h"

#include <string>

namespace tmb {

namespace {

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool allHex(std::string_view text) {
    for (const char c : text) {
        if (!isHex(c)) {
            return false;
        }
    }
    return true;
}

// Where the code ends: the first colon, unless it joins six hexadecimal
// digits to two ("7E00D2:FF"), which is a part of the code.
std::size_t codeEnd(std::string_view line) {
    std::size_t from = 0;
    while (true) {
        const auto colon = line.find(':', from);
        if (colon == std::string_view::npos) {
            return colon;
        }
        // By hand: find_last_of with a set searches the set once a character.
        std::size_t start = colon;
        while (start > 0 && line[start - 1] != '+' && line[start - 1] != ' ' &&
               line[start - 1] != '\t') {
            --start;
        }
        start = start == 0 ? std::string_view::npos : start - 1;
        // With no separator before the word, start is npos and start + 1 wraps to 0, so the length
        // is colon itself.
        const auto before =
            line.substr(start == std::string_view::npos ? 0 : start + 1, colon - (start + 1));
        const auto after = line.substr(colon + 1, 3);
        // In "7E00D2:FF : Lives" the first colon has six digits before it and "FF " after it, so
        // the search goes on and returns the colon at 10. A third hexadecimal digit, as in
        // "7E00D2:FFF", makes the colon end the code.
        const bool joinsPart = before.size() == 6 && allHex(before) && after.size() >= 2 &&
                               isHex(after[0]) && isHex(after[1]) &&
                               (after.size() == 2 || !isHex(after[2]));
        if (!joinsPart) {
            return colon;
        }
        from = colon + 1;
    }
}

} // namespace

bool ParListReader::take(std::size_t line, std::string_view text) {
    if (isBlankOrComment(text)) {
        return true;
    }
    const auto colon = codeEnd(text);
    if (colon == std::string_view::npos) {
        return reading_.fail(line, "a line is \"code : description\" or a comment");
    }
    std::string error;
    if (!parseCode(text.substr(0, colon), parts_, error)) {
        // A code that cannot be decoded costs only its own line: true lets the list go on.
        ++reading_.summary().skipped;
        reading_.skip(line, error);
        return true;
    }
    auto description = text.substr(colon + 1);
    // One space at most goes, so a description's own leading spaces survive.
    if (description.starts_with(' ')) {
        description.remove_prefix(1);
    }
    reading_.take(parts_, reading_.fit(description), true);
    return true;
}

} // namespace tmb
