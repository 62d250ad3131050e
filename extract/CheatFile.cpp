#include "CheatFile.h"

#include "InputFile.h"

#include <cerrno>
#include <new>
#include <string>
#include <system_error>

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
        return openFailure(path, std::generic_category().message(EISDIR));
    }
    if (kind != InputFile::Kind::Regular) {
        return openFailure(path, "it is not a regular file");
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
