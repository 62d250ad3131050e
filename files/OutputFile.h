#pragma once

#include "OutputFolder.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tmb {

// A file that a save writes, with the operating system's own calls
// (OutputFilePosix.cpp, OutputFileWindows.cpp), closed with the object. A
// call that fails returns the system's reason as UTF-8 text. Calls that a
// signal interrupts are made again.
class OutputFile {
public:
    enum class Kind { Missing, Regular, Folder, Other };

    // What stands at a path before a save.
    struct Target {
        Kind kind = Kind::Missing;
        // POSIX permission bits, which a replacement keeps; unused on Windows.
        // The set-user-ID and set-group-ID bits are among them only where a
        // plain write by this program would keep them too.
        unsigned permissions = 0;
        // Names the file has; a replacement would leave the others behind.
        std::uint64_t links = 1;
        // POSIX owner and group, which a replacement must keep too.
        std::uint64_t owner = 0;
        std::uint64_t group = 0;
        // Tells the file from others on its device; 0 where the system does
        // not say.
        std::uint64_t identity = 0;
        // When its metadata last changed (a chmod, an ACL, a link), in
        // nanoseconds; 0 where the system does not say.
        std::uint64_t changedAt = 0;
    };

    // Why create failed, when it matters to the caller. Unsupported: the
    // file system makes no unnamed files.
    enum class Refusal { None, NameTaken, FolderRefuses, Unsupported };

    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    // A path that does not exist, or whose folder does not, is Missing.
    static std::optional<std::string> inspect(const std::filesystem::path& path, Target& target);
    // The reason a plain write of the existing file would be refused, if any.
    static std::optional<std::string> checkWritable(const std::filesystem::path& path);
    static void remove(const std::filesystem::path& path);

    // Opens an existing file that is written in place, such as a device, a
    // pipe or a file that another program's descriptor stands for, without
    // waiting for a reader; on POSIX the bytes go after what it holds.
    std::optional<std::string> openInPlace(const std::filesystem::path& path);
    // Writes through a copy of this program's own descriptor that link (in
    // /dev/fd or /proc/self/fd) names; false when it names none.
    bool openDescriptorOf(const std::filesystem::path& link);
    // Opens an existing regular file for reading and writing, from its start.
    std::optional<std::string> openForUpdate(const std::filesystem::path& path);
    // Creates a new file.
    std::optional<std::string> create(const std::filesystem::path& path, Refusal& refusal);
    // Creates a new file in folder with permissions (less the umask), without
    // a name until nameIn, so that nothing is left if the program is killed.
    std::optional<std::string> createUnnamedIn(const OutputFolder& folder, unsigned permissions,
                                               Refusal& refusal);
    // Creates a new file in folder with permissions (less the umask).
    std::optional<std::string> createIn(const OutputFolder& folder,
                                        const std::filesystem::path& name, unsigned permissions,
                                        Refusal& refusal);
    // Gives a file made by createUnnamedIn its name; NameTaken when another
    // file has it.
    std::optional<std::string> nameIn(const OutputFolder& folder, const std::filesystem::path& name,
                                      Refusal& refusal);
    std::optional<std::string> takePermissionsOf(const Target& target);
    // Gives the file the target's owner and group; kept is false, with no
    // failure, where the system lets only a privileged user do so.
    std::optional<std::string> takeOwnerOf(const Target& target, bool& kept);
    // Gives the file the extended attributes of the file at path, its access
    // ACL among them, and no others; false where it cannot, or where the
    // file's permission bits then differ from the target's.
    bool takeAttributesOf(const std::filesystem::path& path, const Target& target);
    // Gives the file the extended attributes of the file at path, but not
    // its access ACL, and removes one the file took from its folder; false
    // where it cannot. It widens no one's access.
    bool takeAttributesButAccessOf(const std::filesystem::path& path);
    // Removes an access ACL the file took from its folder's default ACL.
    std::optional<std::string> dropAccessList();
    // Gives the file the permissions and ACL that a plain create in folder
    // would have given it.
    std::optional<std::string> takeWhatANewFileGetsIn(const OutputFolder& folder);
    // Gives the file the flags of the file at path that a plain write keeps
    // (no dump, synchronous writes, no access times); kept is false where
    // the file system refuses them.
    std::optional<std::string> takeFlagsOf(const std::filesystem::path& path, bool& kept);
    // Reads at most size bytes; got is 0 at the end of the file.
    std::optional<std::string> read(char* data, std::size_t size, std::size_t& got);
    // Writes all of bytes.
    std::optional<std::string> write(std::string_view bytes);
    // Goes back to the file's start.
    std::optional<std::string> rewind();
    // Empties the file and goes back to its start.
    std::optional<std::string> truncate();
    // Asks the system to start writing length bytes from offset from to
    // the disk, without waiting for them. Only a hint: where the file or the
    // system refuses it, nothing happens.
    void startWriteBack(std::uint64_t from, std::uint64_t length);
    // Returns once the bytes written are on the disk.
    std::optional<std::string> sync();
    // Closes the file even when it fails.
    std::optional<std::string> close();
    bool isOpen() const { return handle_ != -1; }

    // Creates a new file, open for reading and writing, that only its owner
    // may open: it holds a copy of a report that may be private.
    std::optional<std::string> createPrivate(const std::filesystem::path& path, Refusal& refusal);
    // Waits until no other save holds the open file, then holds it until it
    // is closed. Only saves heed it (an advisory lock on POSIX, a lock of
    // the whole file on Windows); on a file system that keeps no locks it
    // returns at once.
    std::optional<std::string> lock();
    // A number that tells the open file from the others on the machine,
    // however it is named; 0 where the system does not say.
    std::uint64_t identity() const;

    // As createPrivate, in folder and with no name until nameIn, so that a
    // copy cut short leaves nothing; Unsupported where the system makes no
    // unnamed files.
    std::optional<std::string> createPrivateUnnamedIn(const OutputFolder& folder, Refusal& refusal);
    // As createPrivate, with a name relative to folder.
    std::optional<std::string> createPrivateIn(const OutputFolder& folder,
                                               const std::filesystem::path& name, Refusal& refusal);
    // Gives the file from in folder the name to in its stead; NameTaken
    // where another file has that name, which stays as it was.
    static std::optional<std::string> renameWithoutReplacing(const OutputFolder& folder,
                                                             const std::filesystem::path& from,
                                                             const std::filesystem::path& to,
                                                             Refusal& refusal);
    // Removes the file name in folder, and says why not where it cannot.
    static std::optional<std::string> removeIn(const OutputFolder& folder,
                                               const std::filesystem::path& name);
    // As lock, without waiting: busy is true, with no failure, while
    // another program holds the file.
    std::optional<std::string> tryLock(bool& busy);

private:
    // A file descriptor on POSIX, a HANDLE on Windows; -1 means none on both.
    std::intptr_t handle_ = -1;
};

// The reason given when the system accepts none of the bytes of a write.
inline constexpr std::string_view kNothingWrittenReason = "the system wrote none of the bytes";

} // namespace tmb
