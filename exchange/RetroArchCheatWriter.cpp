#include "RetroArchCheatWriter.h"

#include "CodeText.h"
#include "text/Digits.h"

#include <algorithm>

namespace tmb {

void RetroArchCheatWriter::begin(std::size_t codeCount, std::string& text) {
    text += "cheats = " + decimal(codeCount) + "\n";
}

bool RetroArchCheatWriter::fit(std::string& description) const {
    if (description.find('"') == std::string::npos) {
        return false;
    }
    std::ranges::replace(description, '"', '\'');
    return true;
}

void RetroArchCheatWriter::write(std::size_t index, const CheatEntry& entry,
                                 std::string_view description, std::string& text) const {
    const auto key = "cheat" + decimal(index);
    text += '\n';
    text += key + "_desc = \"";
    text += description;
    text += "\"\n";
    text += key + "_code = \"" + parCodeText(entry) + "\"\n";
    text += key + "_enable = ";
    text += entry.enabled ? "true\n" : "false\n";
}

} // namespace tmb
