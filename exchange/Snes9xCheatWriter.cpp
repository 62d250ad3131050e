/*
 * Writes each code as an indented node, after fitting its description to what the markup can give
 * back: no spaces at the ends and no two slashes that touch.
 */
#include "Snes9xCheatWriter.h"

#include "CodeText.h"

namespace tmb {

namespace {

// "//" would start a comment that the markup leaves out of the value.
bool parted(std::string& description) {
    bool changed = false;
    for (auto at = description.find("//"); at != std::string::npos;
         at = description.find("//", at + 2)) {
        description.insert(at + 1, 1, ' ');
        changed = true;
    }
    return changed;
}

} // namespace

bool Snes9xCheatWriter::fit(std::string& description) const {
    const auto first = description.find_first_not_of(' ');
    // Empty or nothing but spaces. Only the latter counts as changed.
    if (first == std::string::npos) {
        const bool changed = !description.empty();
        description.clear();
        return changed;
    }
    const auto last = description.find_last_not_of(' ');
    const bool trimmed = first > 0 || last + 1 < description.size();
    description = description.substr(first, last + 1 - first);
    // parted comes first because || would skip it for a trimmed description and leave its "//" in
    // place.
    return parted(description) || trimmed;
}

void Snes9xCheatWriter::write(std::size_t index, const CheatEntry& entry,
                              std::string_view description, std::string& text) const {
    // Blank lines only between nodes, so the file starts with "cheat" itself.
    if (index > 0) {
        text += '\n';
    }
    text += "cheat\n  name:";
    if (!description.empty()) {
        text += ' ';
        text += description;
    }
    text += "\n  code: ";
    text += snes9xCodeText(entry);
    text += '\n';
    if (entry.enabled) {
        text += "  enable\n";
    }
}

} // namespace tmb
