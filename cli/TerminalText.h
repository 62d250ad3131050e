#pragma once

#include "text/CodePage.h"
#include "text/EscapedText.h"

#include <string>
#include <string_view>

namespace tmb {

// One line on standard error, after the companion's name, escaped as a
// message is.
void printMessage(std::string_view text);

// How descriptions reach the terminal that standard output is: their code
// page, and whether the terminal's character set is UTF-8.
struct TerminalDescriptions {
    CodePage page = kDefaultCodePage;
    bool utf8 = false;
};

// The terminal standard output is, for descriptions in page.
TerminalDescriptions standardOutputDescriptions(CodePage page);

// Appends a description (or a row that holds one) as the terminal is to
// show it. A UTF-8 terminal gets it converted from its code page, as the
// window shows it; any other its own bytes, which the file's code page may
// not share. Either way no byte of it can drive the terminal.
void appendForTerminal(std::string& out, std::string_view description,
                       const TerminalDescriptions& terminal);

} // namespace tmb
