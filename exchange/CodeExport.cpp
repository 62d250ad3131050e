/*
 * Runs the steps each export format shares: the description is adapted, what the format loses is
 * counted, and its own write appends the text.
 */
#include "CodeExport.h"

#include "ExportedDescription.h"

namespace tmb {

void CodeExport::begin(std::size_t, std::string&) {}

bool CodeExport::fit(std::string&) const {
    return false;
}

void CodeExport::add(const CheatEntry& entry, std::string& text) {
    const bool changed = exportDescription(entry.description, page_, description_);
    // Called apart from the || below, which would skip fit whenever changed is already true.
    const bool fitted = fit(description_);
    if (changed || fitted) {
        ++counts_.changedDescriptions;
    }
    if (!entry.enabled && !saysSwitchedOff()) {
        ++counts_.switchedOffWrittenOn;
    }
    write(counts_.codes, entry, description_, text);
    ++counts_.codes;
}

} // namespace tmb
