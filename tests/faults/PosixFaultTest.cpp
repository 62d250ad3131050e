// Faults that need POSIX: pipes, devices, symbolic links and mounts.

#include "faults/ExtractFaultTest.h"
#include "faults/PrivateMount.h"
#include "faults/SameFileFaultTest.h"
#include "faults/SaveFaultTest.h"
#include "files/SafeSave.h"
#include "support/TempDir.h"
#include "text/Message.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#ifdef __linux__
#include <linux/fs.h>
#endif
#include <optional>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tmb::test {
namespace {

// Supplies fault cases built on POSIX calls to three parameterised suites, and adds one Linux-only
// test of its own. An extract case swaps the cheat file for something that is not a regular file.
// A save case pairs a step that arranges the fault with one that repairs it and with the reason
// the message must give. A same-file case lays links and names two paths that meet in one file.
// Mounts made for a save case are owned by site.held, so they outlive the step that made them.
std::string reasonOf(std::errc error) {
    return std::make_error_code(error).message();
}

// mkfifo fails with EEXIST when the name is taken, so callers first remove or rename what is
// there.
void makePipe(const std::filesystem::path& path) {
    if (::mkfifo(path.c_str(), 0600) != 0) {
        throw std::system_error(errno, std::generic_category(), "mkfifo");
    }
}

// Creates or empties the file and expects a single write to take all the bytes; a short write
// counts as a failure.
void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool whole =
        fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (fd >= 0) {
        ::close(fd);
    }
    if (!whole) {
        throw std::system_error(errno, std::generic_category(), "write");
    }
}

// Writes until the file system holds no more.
void fillUp(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    const std::string page(4096, 'f');
    // The loop ends at the first write that stores nothing. A last write that stores only part of
    // a page still counts as progress, so the next one meets the full disk.
    while (fd >= 0 && ::write(fd, page.data(), page.size()) > 0) {
    }
    ::close(fd);
}

const std::string kNotRegular =
    "message Error|critical|The file \"{path}\" could not be opened: it is not a regular file";

// Both inputs would trap a reader that opened them like a file: opening a pipe that has no writer
// blocks, and /dev/zero never comes to an end.
INSTANTIATE_TEST_SUITE_P(Posix, ExtractFaultTest,
                         testing::Values(ExtractFaultCase{"InputBecameAPipe",
                                                          [](const auto& cheat) {
                                                              std::filesystem::remove(cheat);
                                                              makePipe(cheat);
                                                          },
                                                          {},
                                                          kNotRegular},
                                         ExtractFaultCase{"InputBecameALinkToADevice",
                                                          [](const auto& cheat) {
                                                              std::filesystem::remove(cheat);
                                                              std::filesystem::create_symlink(
                                                                  "/dev/zero", cheat);
                                                          },
                                                          {},
                                                          kNotRegular}),
                         [](const auto& info) { return info.param.name; });

// Puts a 64 KiB file system over the output folder and fills it. False means that no mount was
// possible, and the save test then skips.
bool fillSmallFileSystem(SaveFaultSite& site) {
    // Read before mounting, because the mount hides the folder's real contents, the earlier report
    // among them.
    const auto earlier = readBytes(site.report);
    std::shared_ptr<void> mount = PrivateMount::smallFileSystem(site.outFolder, 64 * 1024);
    if (!mount) {
        return false;
    }
    site.held.push_back(mount);
    // The report goes in before the filler; after fillUp there would be no room for it.
    writeFile(site.report, earlier);
    fillUp(site.outFolder / "filler");
    return true;
}

// A failed mount puts an empty pointer into held and gives false; clearing held later does nothing
// for that entry.
bool mountReadOnly(SaveFaultSite& site) {
    std::shared_ptr<void> mount = PrivateMount::readOnly(site.outFolder);
    site.held.push_back(mount);
    return mount != nullptr;
}

// A mount point cannot be renamed over, so the finished report cannot take
// the earlier one's place.
bool pinReport(SaveFaultSite& site) {
    // The pinned file lies outside the output folder. While the mount lasts the report's path
    // shows "pinned"; once it is released the earlier report is visible again.
    writeFile(site.root / "pinned.txt", "pinned");
    std::shared_ptr<void> mount = PrivateMount::fileOver(site.root / "pinned.txt", site.report);
    site.held.push_back(mount);
    return mount != nullptr;
}

// Dropping the pointers unmounts: a shared_ptr<void> made from a unique_ptr<PrivateMount> keeps
// the right deleter, so ~PrivateMount runs although the type is erased.
void release(SaveFaultSite& site) {
    site.held.clear();
}

// The repair removes only the filler and leaves the small file system mounted, so the next save
// must succeed there, in the space the filler gave back.
const SaveFaultCase kDiskFull{
    "DiskFull", fillSmallFileSystem,
    [](auto& site) { std::filesystem::remove(site.outFolder / "filler"); },
    reasonOf(std::errc::no_space_on_device)};

const SaveFaultCase kReadOnlyFolder{"OutputFolderReadOnly", mountReadOnly, release,
                                    reasonOf(std::errc::read_only_file_system)};

const SaveFaultCase kReportCannotBeReplaced{"OutputCannotBeReplaced", pinReport, release,
                                            reasonOf(std::errc::device_or_resource_busy)};

// POSIX answers a non-blocking open for writing with ENXIO when a pipe has no reader, and that is
// the reason expected here. A blocking open would hang the test instead.
const SaveFaultCase kPipeWithoutReader{"OutputIsAPipeWithoutReader",
                                       [](auto& site) {
                                           // The earlier report is kept under another name, where
                                           // the snapshots still watch its bytes, and its old name
                                           // becomes free for the pipe.
                                           std::filesystem::rename(site.report,
                                                                   site.outFolder / "earlier.txt");
                                           makePipe(site.report);
                                           return true;
                                       },
                                       [](auto& site) { std::filesystem::remove(site.report); },
                                       reasonOf(std::errc::no_such_device_or_address)};

#ifdef __linux__
// Sets or clears a folder's immutable flag; false where the file system or
// the user may not.
bool setImmutable(const std::filesystem::path& folder, bool immutable) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int flags = 0;
    // Reading the flags first lets the change below touch one bit and keep the folder's other
    // flags. File systems without such flags fail here already.
    bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        // Linux grants this change only to a process with CAP_LINUX_IMMUTABLE, so an ordinary user
        // gets false.
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return done;
}

// An immutable folder takes no new files, yet its files may be written: the
// copy of a target written in place goes to the temporary folder, and where
// that is full, the message says so rather than what the first folder said.
TEST(KeptCopyFaultTest, FullTemporaryFolderIsTheReasonGiven) {
    const TempDir dir;
    std::filesystem::create_directory(dir / "save");
    std::filesystem::create_directory(dir / "tmp");
    const auto target = dir.write("save/out.txt", "earlier");
    // With a second name on the file, renaming a new file over out.txt would leave linked.txt with
    // the old contents; the link therefore calls for writing in place. It must be made before the
    // folder turns immutable.
    std::filesystem::create_hard_link(target, dir / "save" / "linked.txt");
    // Declared after dir and so destroyed before it: the file system is unmounted before the
    // folder below it goes.
    const auto mount = PrivateMount::smallFileSystem(dir / "tmp", 64 * 1024);
    if (!mount) {
        GTEST_SKIP() << "this machine does not allow a private mount";
    }
    fillUp(dir / "tmp" / "filler");
    if (!setImmutable(dir / "save", true)) {
        GTEST_SKIP() << "the test folder cannot be made immutable";
    }
    const char* const oldTemporary = std::getenv("TMPDIR");
    // Copied because setenv may invalidate the string that getenv returned.
    const std::string keptTemporary = oldTemporary != nullptr ? oldTemporary : "";
    ::setenv("TMPDIR", (dir / "tmp").c_str(), 1);
    std::optional<std::string> failure;
    {
        // The inner scope ends the SafeSave while TMPDIR and the immutable flag are still as the
        // test set them.
        SafeSave file(target);
        failure = file.open();
    }
    // A variable that was unset is unset again rather than left empty, since the two can mean
    // different things to later tests.
    oldTemporary != nullptr ? ::setenv("TMPDIR", keptTemporary.c_str(), 1) : ::unsetenv("TMPDIR");
    // The flag comes off before the checks below, because entries of an immutable folder cannot be
    // deleted and dir could not be cleared away.
    ASSERT_TRUE(setImmutable(dir / "save", false));
    EXPECT_EQ(failure, "no copy of the file's earlier contents could be kept: in the temporary "
                       "folder \"" +
                           pathText(dir / "tmp") +
                           "\": " + reasonOf(std::errc::no_space_on_device));
    EXPECT_EQ(readBytes(target), "earlier");
}
#endif

INSTANTIATE_TEST_SUITE_P(Posix, SaveFaultTest,
                         testing::Values(kDiskFull, kReadOnlyFolder, kReportCannotBeReplaced,
                                         kPipeWithoutReader),
                         [](const auto& info) { return info.param.name; });

// A relative link target is resolved from the folder that holds the link: "games" from the root,
// but "game.cht" from within games. In the chain, a.txt leads to b.txt and that to games/game.cht,
// so following one link is not enough.
INSTANTIATE_TEST_SUITE_P(Posix, SameFileFaultTest,
                         testing::Values(SameFileCase{"OutputThroughALinkedFolder",
                                                      [](const auto& root) {
                                                          std::filesystem::create_directory_symlink(
                                                              "games", root / "linked");
                                                      },
                                                      "games/game.cht", "linked/game.cht"},
                                         SameFileCase{"InputIsASymbolicLink",
                                                      [](const auto& root) {
                                                          std::filesystem::create_symlink(
                                                              "game.cht", root / "games/link.cht");
                                                      },
                                                      "games/link.cht", "games/game.cht"},
                                         SameFileCase{"OutputThroughAChainOfLinks",
                                                      [](const auto& root) {
                                                          std::filesystem::create_symlink(
                                                              "games/game.cht", root / "b.txt");
                                                          std::filesystem::create_symlink(
                                                              "b.txt", root / "a.txt");
                                                      },
                                                      "games/game.cht", "a.txt"}),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace tmb::test
