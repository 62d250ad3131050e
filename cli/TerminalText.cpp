/*
 * Gets text ready for a terminal: messages go to standard error as finished lines, and
 * descriptions are escaped by a rule chosen from the terminal's character set and their code page.
 */
#include "TerminalText.h"

#include "StandardOutput.h"

#include <cstdio>

namespace tmb {

void printMessage(std::string_view text) {
    std::fputs(companionMessageLine(text).c_str(), stderr);
}

TerminalDescriptions standardOutputDescriptions(CodePage page) {
    return {page, standardOutputIsUtf8()};
}

void appendForTerminal(std::string& out, std::string_view description,
                       const TerminalDescriptions& terminal) {
    if (!terminal.utf8) {
        appendEscaped(out, description, EscapeRule::EightBitTerminalDescription);
    } else if (terminal.page == CodePage::Utf8) {
        // Bytes that are not UTF-8 are shown as themselves, not as U+FFFD.
        appendEscaped(out, description, EscapeRule::Utf8TerminalDescription);
    } else {
        // Decoding comes before escaping, since this rule works on UTF-8, which another page's
        // bytes need not be.
        appendEscaped(out, decodeText(description, terminal.page).utf8,
                      EscapeRule::Utf8TerminalDescription);
    }
}

} // namespace tmb
