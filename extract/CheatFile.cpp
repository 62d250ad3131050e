#include "CheatFile.h"

#include <cstdint>

namespace tmb {

WholeFile readCheatFile(const std::filesystem::path& path,
                        const std::function<void()>& afterLengthTaken) {
    const auto withList = [](std::uint64_t size) {
        return size + size / kRecordSize * (kCodeRowLength + sizeof(std::uint64_t));
    };
    return readWholeFile(path, kCheatFilePieceSize, withList, afterLengthTaken);
}

} // namespace tmb
