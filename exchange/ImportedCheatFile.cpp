#include "ImportedCheatFile.h"

#include "CheatEntry.h"

#include <array>
#include <string_view>

namespace tmb {

ImportedCheatFile cheatFileOf(std::span<const ImportedCode> codes, CodePage page) {
    ImportedCheatFile file;
    std::array<char, kRecordSize> record{};
    for (const ImportedCode& code : codes) {
        // A NUL would end the description in the record: what follows it is
        // left out, and counted as cut.
        const std::string_view text = code.description;
        const auto kept = text.substr(0, text.find('\0'));
        const EncodedText description = encodeText(kept, page, kDescriptionSize);
        file.cut += description.cut || kept.size() < text.size() ? 1 : 0;
        file.replaced += description.replaced > 0 ? 1 : 0;
        CheatEntry entry;
        entry.enabled = code.enabled;
        entry.description = description.bytes;
        for (const CodePart& part : code.parts) {
            entry.bank = part.bank;
            entry.address = part.address;
            entry.value = part.value;
            writeCheatRecord(entry, record);
            file.records.append(record.data(), record.size());
        }
    }
    return file;
}

} // namespace tmb
