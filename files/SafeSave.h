#pragma once

#include "ByteSink.h"
#include "KeptCopy.h"
#include "OutputFile.h"
#include "OutputFolder.h"
#include "SignalDeferral.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tmb {

// Writes a file (a report, a save state) so that it either replaces the
// target whole or leaves it as it was. Mostly the bytes go to an unnamed
// file in the target's folder, which takes the target's place on commit,
// with its owner, mode, ACL, extended attributes and the flags a write
// keeps, as they are once the bytes are written: a change made to them
// during the save stands, and a target that gained a hard link meanwhile
// is left as it was and the save fails. Until then no one but this program
// can open the replacement, named or not. A symbolic link is followed, so
// the link stays and the file it names gets the bytes; a link that leads
// to something that is not a path (a pipe, say) is written through.
//
// The target is written in place, as a plain write would, where replacing
// it would change what it is: a device or a pipe, a file with other hard
// links, or one whose owner or group a new file cannot take, or one in a
// folder that takes no new files or lets none be renamed or removed. A
// regular file's old contents are then kept in a copy until the new bytes
// are on the disk, and put back if the save fails; signals wait until then.
// Such a write is not atomic: a crash part way leaves the target
// half-written and the copy behind (KeptCopy.h). Such saves into one file
// take turns, through a lock that other programs' record locks heed too; a
// save waits for such a lock for at most 30 seconds, and says once on
// standard error that it waits. Replacements take no lock: of two at once,
// the later rename wins, and each leaves a whole file. A target that a
// plain write would be refused is refused.
class SafeSave final : public ByteSink {
public:
    explicit SafeSave(std::filesystem::path target);
    SafeSave(const SafeSave&) = delete;
    SafeSave& operator=(const SafeSave&) = delete;
    // Undoes the save unless commit or abandon ran. Only abandon tells
    // whether putting the target back worked, so a caller that gives up
    // calls it; should one not, the destructor tells the user (Notice.h).
    ~SafeSave() override;

    // Returns the system's reason on failure.
    std::optional<std::string> open();
    void write(std::string_view bytes) override;
    // Returns the reason of the first failure since open, if any.
    std::optional<std::string> commit();
    // Gives the save up and puts back what the target held before open.
    // Where that fails, returns the reason with where the earlier contents
    // are kept, for the message that the target may be damaged.
    std::optional<std::string> abandon();

    // How long a save in place waits for another program that holds the
    // file locked before it gives up; 30 seconds unless a test says less.
    static void setLockWaitLimit(std::chrono::milliseconds limit);

private:
    enum class Mode { Replace, ThroughDevice, KeepingCopy };

    std::optional<std::string> openReplacement(const OutputFile::Target& target);
    std::optional<std::string> openKeepingCopy();
    std::optional<std::string> createTemporary(unsigned permissions, OutputFile::Refusal& refusal);
    std::optional<std::string> keepWhatTheTargetHas(const OutputFile::Target& target);
    std::optional<std::string> followTarget();
    std::optional<std::string> finish();
    std::optional<std::string> takeTargetsPlace();
    bool flush();
    void writeOut(std::string_view bytes);
    std::optional<std::string> fail(std::string reason);
    std::optional<std::string> undo();
    std::optional<std::string> waitForLock();

    std::filesystem::path requested_;
    std::filesystem::path destination_;
    OutputFolder folder_;
    // The replacement's name in folder_; empty while it has none.
    std::filesystem::path temporary_;
    Mode mode_ = Mode::Replace;
    // What stood at the destination when the save opened.
    OutputFile::Target target_;
    // A new report in a folder that lets no file be renamed or removed: the
    // unnamed file gets the report's own name at the end.
    bool nameAsTarget_ = false;
    OutputFile file_;
    KeptCopy kept_;
    // Held while the target itself is written, until it is whole again.
    std::unique_ptr<SignalDeferral> signalsHeld_;
    // Set once commit succeeded, or the save was undone.
    bool settled_ = false;
    std::optional<std::string> writeFailure_;
    std::string buffer_;
    // Bytes written so far, and how many of them the disk was asked to take.
    std::uint64_t written_ = 0;
    std::uint64_t writtenBack_ = 0;
};

} // namespace tmb
