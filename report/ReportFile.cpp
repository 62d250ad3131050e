/*
 * Saves a report by way of a temporary file: open creates it, write gathers bytes in buffer_, and
 * commit flushes, syncs, closes and moves it over the destination. For a device or pipe temporary_
 * stays empty, which tells the later steps to leave out the sync, move and removal. The first
 * failed write is kept in writeFailure_; later writes are then dropped and commit returns the
 * reason.
 */
#include "ReportFile.h"

#include "extract/Message.h"

#include <algorithm>
#include <cerrno>
#include <random>
#include <utility>

namespace tmb {

namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 16;
// Ends the walk when links lead round in a circle; the path reached by then is used.
constexpr int kMaxLinkHops = 40;
constexpr int kMaxNameAttempts = 100;
// Bounds the temporary name at 1 + 64 + 1 + 12 + 4 = 82 characters.
constexpr std::size_t kMaxKeptNameLength = 64;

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
        // A relative link counts from the folder it lies in: /a/link to b/x gives /a/b/x.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

std::filesystem::path temporaryNameFor(const std::filesystem::path& destination) {
    static std::mt19937_64 random{std::random_device{}()};
    const auto folder =
        destination.parent_path().empty() ? std::filesystem::path(".") : destination.parent_path();
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    std::string suffix;
    // Each digit uses up the lowest four bits, so twelve digits take 48 of the 64.
    for (auto bits = random(); suffix.size() < 12; bits >>= 4) {
        suffix += kHexDigits[bits & 15];
    }
    // A long name keeps only its start, so the temporary name stays within
    // the system's limit on the length of a name.
    auto kept = destination.filename().native();
    kept.resize(std::min(kept.size(), kMaxKeptNameLength));
    std::filesystem::path name(".");
    name += kept;
    name += "." + suffix + ".tmp";
    return folder / name;
}

} // namespace

ReportFile::ReportFile(std::filesystem::path target)
    : destination_(followLinks(std::move(target))) {}

ReportFile::~ReportFile() {
    discard();
}

std::optional<std::string> ReportFile::open() {
    OutputFile::Target target;
    if (auto failure = OutputFile::inspect(destination_, target)) {
        return failure;
    }
    if (target.kind == OutputFile::Kind::Folder) {
        return systemReason(EISDIR);
    }
    // Replacing a device or pipe would put a regular file in its place, so it is opened directly.
    if (target.kind == OutputFile::Kind::Other) {
        return file_.openInPlace(destination_);
    }

    for (int attempt = 0; attempt < kMaxNameAttempts && !file_.isOpen(); ++attempt) {
        auto candidate = temporaryNameFor(destination_);
        bool taken = false;
        auto failure = file_.create(candidate, taken);
        if (!failure) {
            temporary_ = std::move(candidate);
        } else if (!taken) {
            // Any failure but a taken name would likely meet the next name too, so it ends the
            // attempts.
            return failure;
        }
    }
    if (!file_.isOpen()) {
        return systemReason(EEXIST);
    }
    if (target.kind == OutputFile::Kind::Regular) {
        // The replacement keeps the permissions of the report it replaces.
        file_.takePermissionsOf(target);
    }
    buffer_.reserve(kBufferSize);
    return std::nullopt;
}

void ReportFile::write(std::string_view bytes) {
    if (!file_.isOpen() || writeFailure_) {
        return;
    }
    // With 65,000 bytes held, 1,000 more would pass 65,536, so the held bytes go out first.
    if (buffer_.size() + bytes.size() > kBufferSize && !flush()) {
        return;
    }
    // buffer_ is empty by now: anything held beside a piece this large was flushed above, so the
    // assignment loses nothing.
    if (bytes.size() >= kBufferSize) {
        buffer_ = bytes;
        flush();
        return;
    }
    buffer_ += bytes;
}

bool ReportFile::flush() {
    writeFailure_ = file_.write(buffer_);
    buffer_.clear();
    return !writeFailure_;
}

std::optional<std::string> ReportFile::commit() {
    if (!file_.isOpen()) {
        return systemReason(EBADF);
    }
    // After an earlier failure nothing more is flushed; either way writeFailure_ holds a reason
    // when fail is called.
    if (writeFailure_ || !flush()) {
        return fail(*writeFailure_);
    }
    // The bytes reach the disk before the name does, so a crash cannot leave
    // an empty report in place of the old one.
    if (!temporary_.empty()) {
        if (auto failure = file_.sync()) {
            return fail(std::move(*failure));
        }
    }
    // Closed before the move, as Windows will not move a file held open without sharing.
    if (auto failure = file_.close()) {
        return fail(std::move(*failure));
    }
    if (!temporary_.empty()) {
        if (auto failure = OutputFile::replace(temporary_, destination_)) {
            return fail(std::move(*failure));
        }
    }
    // The name is gone after the move, so the destructor must not try to remove it.
    temporary_.clear();
    return std::nullopt;
}

std::optional<std::string> ReportFile::fail(std::string reason) {
    discard();
    return reason;
}

// Closes before removing, for the same reason as in commit, and does nothing when called again.
void ReportFile::discard() {
    file_.close();
    if (!temporary_.empty()) {
        OutputFile::remove(temporary_);
        temporary_.clear();
    }
}

} // namespace tmb
