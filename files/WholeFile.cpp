/*
 * Loads a file into memory as a row of separately allocated pieces, after checking its size
 * against the memory the process may use. The size taken after opening fixes how many bytes are
 * read. Each early exit goes through failure(), whose result holds a message and no pieces, so
 * pieces already read are freed on the way out.
 */
#include "WholeFile.h"

#include "FileStream.h"
#include "MachineMemory.h"

#include <algorithm>
#include <limits>
#include <new>

namespace tmb {

namespace {

bool fitsInMemory(std::uint64_t size, const MemoryNeeded& memoryNeeded) {
    if (size > std::numeric_limits<std::size_t>::max()) {
        return false;
    }
    const std::uint64_t memory = usableMemoryBytes();
    // A limit of 0 counts as unknown and lets the file through.
    return memory == 0 || memoryNeeded(size) <= memory;
}

WholeFile failure(Message message) {
    WholeFile result;
    result.failure = std::move(message);
    return result;
}

} // namespace

WholeFile readWholeFile(const std::filesystem::path& path, std::size_t pieceSize,
                        const MemoryNeeded& memoryNeeded,
                        const std::function<void()>& afterLengthTaken) {
    FileStream file(path);
    if (auto message = file.open()) {
        return failure(std::move(*message));
    }
    if (!fitsInMemory(file.size(), memoryNeeded)) {
        return failure(file.readFailure("it is too large for this machine's memory"));
    }
    WholeFile result;
    result.size = static_cast<std::size_t>(file.size());
    if (afterLengthTaken) {
        afterLengthTaken();
    }
    for (std::size_t done = 0; done < result.size; done += pieceSize) {
        // With size 10 and pieceSize 4 the pieces are 4, 4 and 2 bytes; an empty file gives none.
        const std::size_t size = std::min(pieceSize, result.size - done);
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
