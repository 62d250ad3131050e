#include "SafeSave.h"

#include "PendingTemporaryFile.h"
#include "TemporaryName.h"
#include "text/Message.h"

#include <cerrno>
#include <utility>

namespace tmb {

namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 16;
constexpr int kMaxLinkHops = 40;
constexpr int kMaxNameAttempts = 100;

// Follows symbolic links, even dangling ones, to the path that gets the bytes.
std::filesystem::path followLinks(std::filesystem::path path) {
    std::error_code error;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
            break;
        }
        const auto target = std::filesystem::read_symlink(path, error);
        if (error) {
            break;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

std::string folderRefusal(const std::filesystem::path& destination, std::string_view reason) {
    return "its folder \"" + pathText(folderOf(destination)) +
           "\" takes no new files: " + std::string(reason);
}

std::string noCopyKept(std::string_view reason) {
    return "no copy of the earlier report could be kept: " + std::string(reason);
}

} // namespace

SafeSave::SafeSave(std::filesystem::path target) : requested_(std::move(target)) {}

SafeSave::~SafeSave() {
    if (!settled_) {
        undo();
    }
}

std::optional<std::string> SafeSave::open() {
    OutputFile::Target target;
    if (auto failure = OutputFile::inspect(requested_, target)) {
        return failure;
    }
    if (target.kind == OutputFile::Kind::Folder) {
        return systemReason(EISDIR);
    }
    buffer_.reserve(kBufferSize);
    if (target.kind == OutputFile::Kind::Other) {
        // Through the path as given: a link such as /dev/stdout may lead to
        // a pipe that no path names.
        mode_ = Mode::ThroughDevice;
        return file_.openInPlace(requested_);
    }
    destination_ = followLinks(requested_);
    if (target.kind == OutputFile::Kind::Regular) {
        if (auto failure = OutputFile::checkWritable(destination_)) {
            return failure;
        }
        if (target.links > 1) {
            return openKeepingCopy();
        }
    }
    return openReplacement(target);
}

std::optional<std::string> SafeSave::openReplacement(const OutputFile::Target& target) {
    auto refusal = OutputFile::Refusal::None;
    if (auto failure = createTemporary(refusal)) {
        if (refusal != OutputFile::Refusal::FolderRefuses) {
            return failure;
        }
        if (target.kind != OutputFile::Kind::Regular) {
            return folderRefusal(destination_, *failure);
        }
        return openKeepingCopy();
    }
    if (target.kind == OutputFile::Kind::Regular) {
        // The replacement keeps the permissions, owner and group of the
        // report it replaces; where it cannot, the report goes in place.
        file_.takePermissionsOf(target);
        if (!file_.takeOwnerOf(target)) {
            undo();
            return openKeepingCopy();
        }
    }
    return std::nullopt;
}

std::optional<std::string> SafeSave::createTemporary(OutputFile::Refusal& refusal) {
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        auto candidate = temporaryNameFor(folderOf(destination_), destination_, ".tmp");
        auto failure = file_.create(candidate, refusal);
        if (!failure) {
            temporary_ = std::move(candidate);
            PendingTemporaryFile::note(temporary_);
            return std::nullopt;
        }
        if (refusal != OutputFile::Refusal::NameTaken) {
            return failure;
        }
    }
    return systemReason(EEXIST);
}

// No system makes a write into the file itself atomic: a crash part way
// leaves the target half-written, and the earlier report whole in the kept
// copy, which stays for the user under its telling name. The lock makes a
// second such save of the file wait for this one, so that the two do not
// write over each other; it is taken before signals are held, so that a
// save that waits can still be stopped.
std::optional<std::string> SafeSave::openKeepingCopy() {
    mode_ = Mode::KeepingCopy;
    // A plain write would be let through, so what was refused is reading
    // the earlier report.
    if (auto failure = file_.openForUpdate(destination_)) {
        return noCopyKept(*failure);
    }
    if (auto failure = file_.lock()) {
        file_.close();
        return failure;
    }
    signalsHeld_ = std::make_unique<SignalDeferral>();
    if (auto failure = kept_.make(file_, destination_)) {
        file_.close();
        return noCopyKept(*failure);
    }
    if (auto failure = file_.truncate()) {
        return fail(std::move(*failure));
    }
    return std::nullopt;
}

void SafeSave::write(std::string_view bytes) {
    if (!file_.isOpen() || writeFailure_) {
        return;
    }
    if (buffer_.size() + bytes.size() > kBufferSize && !flush()) {
        return;
    }
    if (bytes.size() >= kBufferSize) {
        buffer_ = bytes;
        flush();
        return;
    }
    buffer_ += bytes;
}

bool SafeSave::flush() {
    writeFailure_ = file_.write(buffer_);
    buffer_.clear();
    return !writeFailure_;
}

std::optional<std::string> SafeSave::commit() {
    if (!file_.isOpen()) {
        return systemReason(EBADF);
    }
    if (writeFailure_ || !flush()) {
        return fail(*writeFailure_);
    }
    if (auto failure = finish()) {
        return fail(std::move(*failure));
    }
    settled_ = true;
    kept_.discard();
    signalsHeld_.reset();
    if (!temporary_.empty()) {
        temporary_.clear();
        PendingTemporaryFile::forget();
        // The new name must survive a power cut too.
        return OutputFile::syncFolder(folderOf(destination_));
    }
    return std::nullopt;
}

// The bytes reach the disk before the name does, so a crash cannot leave an
// empty report in place of the old one.
std::optional<std::string> SafeSave::finish() {
    if (mode_ != Mode::ThroughDevice) {
        if (auto failure = file_.sync()) {
            return failure;
        }
    }
    kept_.removeLeftovers();
    if (auto failure = file_.close()) {
        return failure;
    }
    if (!temporary_.empty()) {
        return OutputFile::replace(temporary_, destination_);
    }
    return std::nullopt;
}

std::optional<std::string> SafeSave::fail(std::string reason) {
    settled_ = true;
    if (auto lost = undo()) {
        reason += "; the earlier report is kept in \"" + pathText(kept_.path()) +
                  "\", as it could not be put back: " + *lost;
    }
    return reason;
}

// Puts back what was there before open: removes the temporary file, or
// writes the kept copy back into the target.
std::optional<std::string> SafeSave::undo() {
    std::optional<std::string> failure;
    if (!kept_.path().empty()) {
        if (!file_.isOpen()) {
            failure = file_.openForUpdate(destination_);
            if (!failure) {
                failure = file_.lock();
            }
        }
        if (!failure) {
            failure = kept_.restoreInto(file_);
        }
    }
    file_.close();
    if (!temporary_.empty()) {
        OutputFile::remove(temporary_);
        temporary_.clear();
        PendingTemporaryFile::forget();
    }
    signalsHeld_.reset();
    return failure;
}

} // namespace tmb
