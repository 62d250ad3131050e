#include "CheatFile.h"

#include "CheatRecord.h"
#include "InputFile.h"
#include "MachineMemory.h"

#include <cerrno>
#include <limits>
#include <new>
#include <string>

namespace tmb {

namespace {

CheatFileBytes failure(const std::filesystem::path& path, std::string_view what,
                       std::string_view reason) {
    CheatFileBytes result;
    result.failure = fileErrorMessage(path, what, reason);
    return result;
}

CheatFileBytes openFailure(const std::filesystem::path& path, std::string_view reason) {
    return failure(path, "could not be opened", reason);
}

CheatFileBytes readFailure(const std::filesystem::path& path, std::string_view reason) {
    return failure(path, "could not be read", reason);
}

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

} // namespace

CheatFileBytes readCheatFile(const std::filesystem::path& path,
                             const std::function<void()>& afterLengthTaken) {
    InputFile file;
    if (const auto reason = file.open(path)) {
        return openFailure(path, *reason);
    }
    auto kind = InputFile::Kind::Other;
    std::uint64_t size = 0;
    if (const auto reason = file.inspect(kind, size)) {
        return openFailure(path, *reason);
    }
    if (kind == InputFile::Kind::Folder) {
        return openFailure(path, systemReason(EISDIR));
    }
    if (kind != InputFile::Kind::Regular) {
        return openFailure(path, "it is not a regular file");
    }

    if (!fitsInMemory(size)) {
        return readFailure(path, "it is too large for this machine's memory");
    }
    CheatFileBytes result;
    result.size = static_cast<std::size_t>(size);
    if (afterLengthTaken) {
        afterLengthTaken();
    }
    try {
        result.data = std::make_unique_for_overwrite<char[]>(result.size);
    } catch (const std::bad_alloc&) {
        return readFailure(path, "there is not enough memory to hold it");
    }

    std::size_t done = 0;
    while (done < result.size) {
        std::size_t got = 0;
        if (const auto reason = file.read(result.data.get() + done, result.size - done, got)) {
            return readFailure(path, *reason);
        }
        if (got == 0) {
            return readFailure(path, "it became shorter while it was read");
        }
        done += got;
    }
    return result;
}

} // namespace tmb
