#include "SelectedCodes.h"

namespace tmb {

void forEachSelectedCode(std::span<const char> cheatFile,
                         const std::optional<CodeSelection>& selection,
                         const std::function<void(const CheatCode&)>& visit) {
    const std::size_t count = cheatFile.size() / kRecordSize;
    for (std::size_t number = 1; number <= count; ++number) {
        if (selection && !selection->contains(number)) {
            continue;
        }
        const auto record = cheatFile.subspan((number - 1) * kRecordSize).first<kRecordSize>();
        visit(readCheatCode(record, number));
    }
}

} // namespace tmb
