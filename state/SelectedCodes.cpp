/*
 * Walks cheat records by position and hands the selected ones to a callback, numbering them from
 * the caller's first number so that pieces of one file keep the file's numbering.
 */
#include "SelectedCodes.h"

namespace tmb {

void forEachSelectedCode(std::span<const char> cheatFile,
                         const std::optional<CodeSelection>& selection,
                         const std::function<void(const CheatCode&)>& visit) {
    forEachSelectedCode(cheatFile, 1, selection, visit);
}

void forEachSelectedCode(std::span<const char> records, std::size_t firstNumber,
                         const std::optional<CodeSelection>& selection,
                         const std::function<void(const CheatCode&)>& visit) {
    // The division drops a partial record at the end, which keeps each subspan below inside
    // records.
    const std::size_t count = records.size() / kRecordSize;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t number = firstNumber + i;
        if (selection && !selection->contains(number)) {
            continue;
        }
        visit(readCheatCode(records.subspan(i * kRecordSize).first<kRecordSize>(), number));
    }
}

} // namespace tmb
