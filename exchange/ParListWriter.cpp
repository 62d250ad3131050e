/*
 * Formats one code as one line and ends it with a line feed; the index is not used, as a line
 * carries no number.
 */
#include "ParListWriter.h"

#include "CodeText.h"

namespace tmb {

void ParListWriter::write(std::size_t, const CheatEntry& entry, std::string_view description,
                          std::string& text) const {
    appendParCodeText(text, entry);
    text += " :";
    // The space is written only before a description, so an empty one leaves no trailing blank.
    if (!description.empty()) {
        text += ' ';
        text += description;
    }
    text += '\n';
}

} // namespace tmb
