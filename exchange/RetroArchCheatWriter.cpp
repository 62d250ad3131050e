/*
 * Writes the count once, then a block of three settings for each code, with descriptions made fit
 * to stand between double quotes.
 */
#include "RetroArchCheatWriter.h"

#include "CodeText.h"
#include "text/Digits.h"

#include <algorithm>

namespace tmb {

void RetroArchCheatWriter::begin(std::size_t codeCount, std::string& text) {
    text += "cheats = " + decimal(codeCount) + "\n";
}

// True when the description was changed. One quote becomes one apostrophe, so the length stays the
// same.
bool RetroArchCheatWriter::fit(std::string& description) const {
    if (description.find('"') == std::string::npos) {
        return false;
    }
    std::replace(description.begin(), description.end(), '"', '\'');
    return true;
}

void RetroArchCheatWriter::write(std::size_t index, const CheatEntry& entry,
                                 std::string_view description, std::string& text) const {
    DigitBuffer digits{};
    const std::string_view number = digitsOf(index, 10, digits);
    const auto key = [&](std::string_view setting) {
        text += "cheat";
        text += number;
        text += setting;
    };
    // The blank line goes before each block, which also parts the first block from the count.
    text += '\n';
    key("_desc = \"");
    text += description;
    text += "\"\n";
    key("_code = \"");
    appendParCodeText(text, entry);
    text += "\"\n";
    key("_enable = ");
    text += entry.enabled ? "true\n" : "false\n";
}

} // namespace tmb
