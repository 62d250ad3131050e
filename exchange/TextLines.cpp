/*
 * Splits text into lines and trims them without copying: the results are views, so the caller's
 * text must outlive them.
 */
#include "TextLines.h"

namespace tmb {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

} // namespace

std::vector<std::string_view> textLines(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        auto line = text.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        // A last line without a line feed is kept. A line feed at the very end adds no empty line:
        // "a\n" gives one line, "a\n\n" two.
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return lines;
}

// By hand: find_first_not_of with a set searches the set once a character,
// which the profile shows as the import's hottest call.
std::string_view withoutBlanks(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t first = 0;
    while (first < text.size() && isBlank(text[first])) {
        ++first;
    }
    std::size_t last = text.size();
    // Stopping at first keeps a text of blanks alone from running below its start; the result is
    // then empty.
    while (last > first && isBlank(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

bool isBlankOrComment(std::string_view line) {
    const auto text = withoutBlanks(line);
    // The test for empty comes first, as front needs a character.
    return text.empty() || text.front() == '#' || text.front() == ';';
}

} // namespace tmb
