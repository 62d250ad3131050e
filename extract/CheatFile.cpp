#include "CheatFile.h"

#include "CheatRecord.h"
#include "files/FileStream.h"
#include "files/MachineMemory.h"

#include <algorithm>
#include <limits>
#include <new>

namespace tmb {

namespace {

// The file's bytes and, for each of its records, a code row and its index
// entry in the list must fit in memory together. The system would rather
// end the program than refuse such an allocation, so a file that cannot fit
// is refused before anything is allocated.
bool fitsInMemory(std::uint64_t size) {
    if (size > std::numeric_limits<std::size_t>::max()) {
        return false;
    }
    const std::uint64_t memory = usableMemoryBytes();
    const std::uint64_t needed =
        size + size / kRecordSize * (kCodeRowLength + sizeof(std::uint64_t));
    return memory == 0 || needed <= memory;
}

CheatFileBytes failure(Message message) {
    CheatFileBytes result;
    result.failure = std::move(message);
    return result;
}

} // namespace

CheatFileBytes readCheatFile(const std::filesystem::path& path,
                             const std::function<void()>& afterLengthTaken) {
    FileStream file(path);
    if (auto message = file.open()) {
        return failure(std::move(*message));
    }
    if (!fitsInMemory(file.size())) {
        return failure(file.readFailure("it is too large for this machine's memory"));
    }
    CheatFileBytes result;
    result.size = static_cast<std::size_t>(file.size());
    if (afterLengthTaken) {
        afterLengthTaken();
    }
    for (std::size_t done = 0; done < result.size; done += kCheatFilePieceSize) {
        const std::size_t size = std::min(kCheatFilePieceSize, result.size - done);
        try {
            result.pieces.push_back(std::make_unique_for_overwrite<char[]>(size));
        } catch (const std::bad_alloc&) {
            return failure(file.readFailure("there is not enough memory to hold it"));
        }
        if (auto message = file.read(result.pieces.back().get(), size)) {
            return failure(std::move(*message));
        }
    }
    return result;
}

} // namespace tmb
