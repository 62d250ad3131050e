#pragma once

#include <string_view>
#include <vector>

namespace tmb {

// The lines of a text file: a UTF-8 byte order mark at the start is
// skipped, and a line may end in LF or CR LF (the CR is not part of it).
std::vector<std::string_view> textLines(std::string_view text);

// Without the spaces and tabs at either end.
std::string_view withoutBlanks(std::string_view text);

// Blank, or a comment: "#" or ";" as its first character after blanks.
bool isBlankOrComment(std::string_view line);

} // namespace tmb
