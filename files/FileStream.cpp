/*
 * Reads a regular file in order and turns each failure into a message that names it. A successful
 * open must come first, as it gives the handle that read uses and the length that size reports.
 */
#include "FileStream.h"

#include <cerrno>
#include <utility>

namespace tmb {

FileStream::FileStream(std::filesystem::path path) : path_(std::move(path)) {}

std::optional<Message> FileStream::open() {
    if (const auto reason = file_.open(path_)) {
        return fileErrorMessage(path_, "could not be opened", *reason);
    }
    auto kind = InputFile::Kind::Other;
    if (const auto reason = file_.inspect(kind, size_)) {
        return fileErrorMessage(path_, "could not be opened", *reason);
    }
    // Opening a folder for reading can succeed, so it is turned away here, with the system's own
    // wording.
    if (kind == InputFile::Kind::Folder) {
        return fileErrorMessage(path_, "could not be opened", systemReason(EISDIR));
    }
    if (kind != InputFile::Kind::Regular) {
        return fileErrorMessage(path_, "could not be opened", "it is not a regular file");
    }
    return std::nullopt;
}

std::optional<Message> FileStream::read(char* data, std::size_t size) {
    std::size_t done = 0;
    // One call may give fewer bytes than asked for, so reading goes on until the whole size is
    // filled.
    while (done < size) {
        std::size_t got = 0;
        if (const auto reason = file_.read(data + done, size - done, got)) {
            return readFailure(*reason);
        }
        // No bytes while some are still wanted means the end of the file; without this check the
        // loop would not finish.
        if (got == 0) {
            return readFailure("it became shorter while it was read");
        }
        done += got;
    }
    return std::nullopt;
}

Message FileStream::readFailure(std::string_view reason) const {
    return fileErrorMessage(path_, "could not be read", reason);
}

} // namespace tmb
