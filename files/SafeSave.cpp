#include "SafeSave.h"

#include "Notice.h"
#include "PendingTemporaryFile.h"
#include "TemporaryName.h"
#include "text/Digits.h"
#include "text/Message.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <thread>
#include <utility>

namespace tmb {

namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 16;
constexpr int kMaxLinkHops = 40;

// Measured with the companion's -o on an ext4 disk, at a million and ten
// million codes: 14-26 % faster than with no hint, and 1, 4 or 8 MiB within
// a few per cent of it.
constexpr std::uint64_t kWriteBackInterval = std::uint64_t{2} << 20;

// A link in /proc/PID/fd or /dev/fd stands for a descriptor that another
// program opened, such as the shell's "> out.txt" behind /dev/stdout.
bool isDescriptorLink(const std::filesystem::path& link) {
    const auto folder = link.parent_path();
    return folder == "/dev/fd" ||
           (folder.filename() == "fd" && folder.parent_path().parent_path() == "/proc");
}

// Follows symbolic links, even dangling ones, to the path that gets the
// bytes. descriptorLink is the first of them that stands for a descriptor,
// if any.
std::filesystem::path followLinks(std::filesystem::path path,
                                  std::filesystem::path& descriptorLink) {
    std::error_code error;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
            break;
        }
        if (descriptorLink.empty() && isDescriptorLink(path)) {
            descriptorLink = path;
        }
        const auto target = std::filesystem::read_symlink(path, error);
        if (error) {
            break;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// Gives a file a fresh hidden name beside destination through give(name,
// refusal), and notes it for a signal handler to remove.
std::optional<std::string> giveFreshName(const OutputFolder& folder,
                                         const std::filesystem::path& destination,
                                         std::filesystem::path& name, OutputFile::Refusal& refusal,
                                         const NamedCreation& give) {
    const auto nextName = [&destination] { return temporaryNameFor({}, destination, ".tmp"); };
    auto failure = createUniquelyNamed(nextName, give, refusal, name);
    if (!failure) {
        PendingTemporaryFile::note(folder, name);
    }
    return failure;
}

std::string folderRefusal(const std::filesystem::path& destination, std::string_view reason) {
    return "its folder \"" + pathText(folderOf(destination)) +
           "\" takes no new files: " + std::string(reason);
}

std::atomic<std::chrono::milliseconds::rep> lockWaitLimit{30000};
// The first retries come soon, as another save lets go within moments.
constexpr std::chrono::microseconds kFirstLockRetry{500};
constexpr std::chrono::microseconds kLongestLockRetry{50000};

// "30", or "0.2" for a test's shorter limit.
std::string secondsText(std::chrono::milliseconds time) {
    const auto tenths = time.count() / 100;
    return tenths % 10 == 0 ? decimal(static_cast<std::uint64_t>(tenths / 10))
                            : decimal(static_cast<std::uint64_t>(tenths / 10)) + "." +
                                  decimal(static_cast<std::uint64_t>(tenths % 10));
}

std::string noCopyKept(std::string_view reason) {
    return "no copy of the file's earlier contents could be kept: " + std::string(reason);
}

} // namespace

SafeSave::SafeSave(std::filesystem::path target) : requested_(std::move(target)) {}

SafeSave::~SafeSave() {
    if (auto lost = abandon()) {
        tellUser(fileErrorMessage(requested_, "could not be saved", *lost).text);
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
    if (target.kind == OutputFile::Kind::Other) {
        // Through the path as given: a link such as /dev/stdout may lead to
        // a pipe that no path names.
        mode_ = Mode::ThroughDevice;
        return file_.openInPlace(requested_);
    }
    std::filesystem::path descriptorLink;
    destination_ = followLinks(requested_, descriptorLink);
    if (!descriptorLink.empty()) {
        // A replacement would leave the descriptor's holder writing to a
        // deleted file: the bytes go through the descriptor itself where it
        // is this program's own, as a plain write would, and after what the
        // file holds where it is another's.
        mode_ = Mode::ThroughDevice;
        return file_.openDescriptorOf(descriptorLink) ? std::nullopt
                                                      : file_.openInPlace(requested_);
    }
    if (target.kind == OutputFile::Kind::Regular) {
        if (auto failure = OutputFile::checkWritable(destination_)) {
            return failure;
        }
        if (target.links > 1) {
            return openKeepingCopy();
        }
    }
    auto failure = openReplacement(target);
    if (!failure && mode_ == Mode::Replace) {
        // So that another save's sweep for leftovers leaves this one alone.
        bool busy = false;
        file_.tryLock(busy);
    }
    return failure;
}

std::optional<std::string> SafeSave::openReplacement(const OutputFile::Target& target) {
    if (auto failure = folder_.open(folderOf(destination_))) {
        return failure;
    }
    target_ = target;
    // A folder that lets nothing be renamed over or removed would keep a
    // named replacement for good: an earlier report goes in place, a new one
    // gets its own name straight away.
    if (folder_.refusesRemoval()) {
        if (target.kind == OutputFile::Kind::Regular) {
            return openKeepingCopy();
        }
        nameAsTarget_ = true;
    }
    // No one else can open a new file that replaces another until it has the
    // other's permissions.
    const unsigned permissions = target.kind == OutputFile::Kind::Regular ? 0600 : 0666;
    auto refusal = OutputFile::Refusal::None;
    if (auto failure = createTemporary(permissions, refusal)) {
        if (refusal != OutputFile::Refusal::FolderRefuses) {
            return failure;
        }
        if (target.kind != OutputFile::Kind::Regular) {
            return folderRefusal(destination_, *failure);
        }
        return openKeepingCopy();
    }
    if (target.kind == OutputFile::Kind::Regular) {
        return keepWhatTheTargetHas(target);
    }
    return std::nullopt;
}

// A named file is open to anyone its mode and ACL let in from its making:
// it starts with no access for anyone but this program, and no entry of
// the folder's default ACL, before a byte is written, and is widened only
// just before it takes the target's place.
std::optional<std::string> SafeSave::createTemporary(unsigned permissions,
                                                     OutputFile::Refusal& refusal) {
    auto failure = file_.createUnnamedIn(folder_, permissions, refusal);
    if (!failure || refusal != OutputFile::Refusal::Unsupported) {
        return failure;
    }
    if (nameAsTarget_) {
        refusal = OutputFile::Refusal::None;
        return "its folder \"" + pathText(folderOf(destination_)) +
               "\" lets no file be removed or renamed, and its file system makes no file "
               "without a name to be named at the end";
    }
    // Until the name is noted for the handler, a signal would leave it behind.
    const SignalDeferral signals;
    failure =
        giveFreshName(folder_, destination_, temporary_, refusal, [&](const auto& name, auto& why) {
            return file_.createIn(folder_, name, 0, why);
        });
    if (!failure) {
        failure = file_.dropAccessList();
        if (failure) {
            undo();
        }
    }
    return failure;
}

// Whether the replacement can keep the owner, group and extended
// attributes of the report it replaces; where it cannot, the report goes in
// place. The owner goes first, as a change of owner drops some attributes.
// Nothing here widens who can open the file: the permissions and the ACL
// come at the end (followTarget).
std::optional<std::string> SafeSave::keepWhatTheTargetHas(const OutputFile::Target& target) {
    bool ownerKept = false;
    if (auto failure = file_.takeOwnerOf(target, ownerKept)) {
        undo();
        return failure;
    }
    if (!ownerKept || !file_.takeAttributesButAccessOf(destination_)) {
        undo();
        return openKeepingCopy();
    }
    return std::nullopt;
}

// The target's owner, permissions, ACL, attributes and flags as they are
// now, once every byte is written, so that a change made to them during the
// save stands. They are read again after; a target that changed meanwhile
// is followed once more, and one that gained a name or stopped being a
// file is left as it was: replacing it would split the names or lose what
// it became.
std::optional<std::string> SafeSave::followTarget() {
    constexpr int kAttempts = 3;
    const std::string changed = "it changed while it was saved in a way its replacement "
                                "cannot follow; it was left as it was";
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        OutputFile::Target late;
        if (auto failure = OutputFile::inspect(destination_, late)) {
            return failure;
        }
        if (late.kind == OutputFile::Kind::Missing) {
            // A plain create gave an unnamed file for a new report its rights.
            const bool madeAsPlain =
                target_.kind == OutputFile::Kind::Missing && temporary_.empty();
            return madeAsPlain ? std::nullopt : file_.takeWhatANewFileGetsIn(folder_);
        }
        if (late.kind != OutputFile::Kind::Regular) {
            return changed;
        }
        if (late.links > 1) {
            return "it gained another name while it was saved, and replacing it would split the "
                   "two; it was left as it was, and saving again writes it in place";
        }
        bool kept = false;
        if (auto failure = file_.takeOwnerOf(late, kept)) {
            return failure;
        }
        if (!kept) {
            return changed;
        }
        if (auto failure = file_.takePermissionsOf(late)) {
            return failure;
        }
        if (!file_.takeAttributesOf(destination_, late)) {
            return changed;
        }
        if (auto failure = file_.takeFlagsOf(destination_, kept)) {
            return failure;
        }
        if (!kept) {
            return changed;
        }
        OutputFile::Target now;
        if (auto failure = OutputFile::inspect(destination_, now)) {
            return failure;
        }
        if (now.identity == late.identity && now.changedAt == late.changedAt &&
            now.links == late.links) {
            return std::nullopt;
        }
    }
    return changed;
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
    if (auto failure = waitForLock()) {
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

// Small pieces (a save state's) are gathered into few writes; a piece as
// large as the buffer goes to the file as it is, so that a report's chunks
// are not copied once more on their way.
void SafeSave::write(std::string_view bytes) {
    if (!file_.isOpen() || writeFailure_) {
        return;
    }
    if (buffer_.size() + bytes.size() > kBufferSize && !flush()) {
        return;
    }
    if (bytes.size() >= kBufferSize) {
        writeOut(bytes);
        return;
    }
    if (buffer_.capacity() < kBufferSize) {
        buffer_.reserve(kBufferSize);
    }
    buffer_ += bytes;
}

bool SafeSave::flush() {
    if (!buffer_.empty()) {
        writeOut(buffer_);
        buffer_.clear();
    }
    return !writeFailure_;
}

// The disk starts on each few MiB while the next are made, so that the
// fsync at commit has little left to wait for. Only where that fsync comes.
void SafeSave::writeOut(std::string_view bytes) {
    writeFailure_ = file_.write(bytes);
    if (writeFailure_) {
        return;
    }
    written_ += bytes.size();
    if (mode_ != Mode::ThroughDevice && written_ - writtenBack_ >= kWriteBackInterval) {
        file_.startWriteBack(writtenBack_, written_ - writtenBack_);
        writtenBack_ = written_;
    }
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
    if (mode_ == Mode::Replace) {
        // The new name must survive a power cut too.
        auto failure = folder_.sync();
        PendingTemporaryFile::removeLeftovers(folder_, destination_);
        return failure;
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
    if (mode_ == Mode::Replace) {
        return takeTargetsPlace();
    }
    // Only once this report is on the disk may a copy that an interrupted
    // save left go; the lock still keeps other saves of the file out.
    kept_.removeLeftovers();
    return file_.close();
}

// An unnamed replacement gets its name only now, so that a save killed
// before leaves nothing behind; signals wait until the name is the target's
// or gone. The bytes are already on the disk; the metadata taken here goes
// to it with the rename, which the folder's sync makes last.
std::optional<std::string> SafeSave::takeTargetsPlace() {
    const SignalDeferral signals;
    auto refusal = OutputFile::Refusal::None;
    if (nameAsTarget_) {
        if (auto failure = file_.nameIn(folder_, destination_.filename(), refusal)) {
            return failure;
        }
        return file_.close();
    }
    if (auto failure = followTarget()) {
        return failure;
    }
    // A folder made append-only during the save would keep the name given
    // here for good, as it lets the rename fail and the removal too.
    if (temporary_.empty() && folder_.refusesRemoval()) {
        return "its folder \"" + pathText(folderOf(destination_)) +
               "\" became append-only while it was saved, so it was left as it was";
    }
    if (temporary_.empty()) {
        if (auto failure = giveFreshName(
                folder_, destination_, temporary_, refusal,
                [&](const auto& name, auto& why) { return file_.nameIn(folder_, name, why); })) {
            return failure;
        }
    }
    if (auto failure = file_.close()) {
        return failure;
    }
    if (auto failure = folder_.replace(temporary_, destination_.filename())) {
        return failure;
    }
    temporary_.clear();
    PendingTemporaryFile::forget();
    return std::nullopt;
}

std::optional<std::string> SafeSave::fail(std::string reason) {
    if (auto lost = abandon()) {
        reason += "; " + *lost;
    }
    return reason;
}

void SafeSave::setLockWaitLimit(std::chrono::milliseconds limit) {
    lockWaitLimit = limit.count();
}

// Another program's lock (a record lock, another save's) is waited for, so
// that the two do not write over each other, but not for ever: the user
// hears once that the save waits, and why it gave up.
std::optional<std::string> SafeSave::waitForLock() {
    const std::chrono::milliseconds limit{lockWaitLimit.load()};
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool told = false;
    auto retry = kFirstLockRetry;
    for (;;) {
        bool busy = false;
        if (auto failure = file_.tryLock(busy)) {
            return failure;
        }
        if (!busy) {
            return std::nullopt;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return "another program has held it locked for " + secondsText(limit) + " seconds";
        }
        if (!told) {
            tellUser("The file \"" + pathText(requested_) +
                     "\" is locked by another program; the save waits for it, for at most " +
                     secondsText(limit) + " seconds.");
            told = true;
        }
        std::this_thread::sleep_for(retry);
        retry = std::min(retry * 2, kLongestLockRetry);
    }
}

std::optional<std::string> SafeSave::abandon() {
    if (settled_) {
        return std::nullopt;
    }
    settled_ = true;
    if (auto lost = undo()) {
        return "its earlier contents are kept in \"" + pathText(kept_.path()) +
               "\", as they could not be put back: " + *lost;
    }
    return std::nullopt;
}

// Puts back what was there before open: removes the temporary file, or
// writes the kept copy back into the target.
std::optional<std::string> SafeSave::undo() {
    std::optional<std::string> failure;
    if (!kept_.path().empty()) {
        if (!file_.isOpen()) {
            failure = file_.openForUpdate(destination_);
            if (!failure) {
                failure = waitForLock();
            }
        }
        if (!failure) {
            failure = kept_.restoreInto(file_);
        }
    }
    file_.close();
    if (!temporary_.empty()) {
        folder_.remove(temporary_);
        temporary_.clear();
        PendingTemporaryFile::forget();
    }
    signalsHeld_.reset();
    return failure;
}

} // namespace tmb
