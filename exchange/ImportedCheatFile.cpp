#include "ImportedCheatFile.h"

#include "CheatEntry.h"

#include <array>

namespace tmb {

ImportedCheatFile cheatFileOf(std::span<const ImportedCode> codes, CodePage page) {
    ImportedCheatFile file;
    std::array<char, kRecordSize> record{};
    for (const ImportedCode& code : codes) {
        const EncodedText description = encodeText(code.description, page, kDescriptionSize);
        file.cut += description.cut ? 1 : 0;
        file.replaced += description.replaced > 0 ? 1 : 0;
        CheatEntry entry;
        entry.enabled = code.enabled;
        entry.description = description.bytes.substr(0, description.bytes.find('\0'));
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
