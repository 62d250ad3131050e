// What a replacing save takes from its target and its folder, and when.

#include "files/OutputFile.h"
#include "files/OutputFolder.h"
#include "files/SafeSave.h"
#include "support/TempDir.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <memory>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace tmb::test {
namespace {

constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr const char* kDefaultAcl = "system.posix_acl_default";
constexpr uid_t kNobody = 65534;

struct AclEntry {
    std::uint16_t tag;
    std::uint16_t permissions;
    std::uint32_t id;
};

// An ACL as the kernel keeps it: a version, then (tag, permissions, id)
// entries in the order of their tags.
std::string aclBytes(std::initializer_list<AclEntry> entries) {
    const std::uint32_t version = 2;
    std::string bytes(reinterpret_cast<const char*>(&version), sizeof(version));
    for (const auto& entry : entries) {
        bytes.append(reinterpret_cast<const char*>(&entry.tag), sizeof(entry.tag));
        bytes.append(reinterpret_cast<const char*>(&entry.permissions), sizeof(entry.permissions));
        bytes.append(reinterpret_cast<const char*>(&entry.id), sizeof(entry.id));
    }
    return bytes;
}

constexpr std::uint32_t kNoId = 0xffffffff;

// Owner rw, the user nobody rw, group r, mask rw, others as given: the mode
// 066x.
std::string aclGivingNobodyReadAndWrite(std::uint16_t others = 4) {
    return aclBytes({{0x01, 6, kNoId},
                     {0x02, 6, kNobody},
                     {0x04, 4, kNoId},
                     {0x10, 6, kNoId},
                     {0x20, others, kNoId}});
}

std::optional<std::string> attributeOf(const std::filesystem::path& path, const char* name) {
    char value[256];
    const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof(value));
    if (size < 0) {
        return std::nullopt;
    }
    return std::string(value, static_cast<std::size_t>(size));
}

mode_t modeOf(const std::filesystem::path& path) {
    struct stat status = {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    return status.st_mode & 07777;
}

bool setAttribute(const std::filesystem::path& path, const char* name, const std::string& value) {
    return ::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
}

// The flags chattr sets, read and set through any open file; false where the
// file system keeps none or the user may not set them.
std::optional<int> flagsOf(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    int flags = 0;
    const bool told = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return told ? std::optional(flags) : std::nullopt;
}

bool setFlags(const std::filesystem::path& path, int flags) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const bool set = fd >= 0 && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return set;
}

// Saves bytes into target, with change made after the bytes are written
// and before the save commits.
std::optional<std::string> saveWith(const std::filesystem::path& target, const std::string& bytes,
                                    const std::function<void()>& change) {
    SafeSave file(target);
    if (auto failure = file.open()) {
        return failure;
    }
    file.write(bytes);
    change();
    return file.commit();
}

// A change made to the target while it is saved stands after the save.
TEST(SafeSaveLateTest, ChangeToTheTargetDuringTheSaveStands) {
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> change;
        mode_t mode;
        std::optional<std::string> acl;
        std::optional<std::string> note;
    } cases[] = {
        {"TightenedAndAclRemoved",
         [](const auto& path) {
             ASSERT_EQ(::removexattr(path.c_str(), kAccessAcl), 0);
             ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
         },
         0600, std::nullopt, std::nullopt},
        {"AttributeAdded",
         [](const auto& path) { ASSERT_TRUE(setAttribute(path, "user.note", "late")); }, 0664,
         aclGivingNobodyReadAndWrite(), "late"},
        {"OthersShutOut", [](const auto& path) { ASSERT_EQ(::chmod(path.c_str(), 0660), 0); }, 0660,
         aclGivingNobodyReadAndWrite(0), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const auto target = dir.write("report.txt", "earlier");
        ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
        if (!setAttribute(target, kAccessAcl, aclGivingNobodyReadAndWrite())) {
            GTEST_SKIP() << "the test folder's file system keeps no ACLs: " << std::strerror(errno);
        }
        ASSERT_EQ(modeOf(target), 0664);
        EXPECT_EQ(saveWith(target, "new", [&] { c.change(target); }), std::nullopt);
        EXPECT_EQ(readBytes(target), "new");
        EXPECT_EQ(modeOf(target), c.mode);
        EXPECT_EQ(attributeOf(target, kAccessAcl), c.acl);
        EXPECT_EQ(attributeOf(target, "user.note"), c.note);
        EXPECT_EQ(dir.list(), std::vector<std::string>{"report.txt"});
    }
}

// Replacing a file that gained a second name during the save would leave
// that name with the earlier contents: the save is refused, and both names
// keep the one file.
TEST(SafeSaveLateTest, TargetThatGainedANameDuringTheSaveIsLeftAsItWas) {
    const TempDir dir;
    const auto target = dir.write("report.txt", "earlier");
    const auto failure = saveWith(
        target, "new", [&] { std::filesystem::create_hard_link(target, dir / "linked.txt"); });
    EXPECT_EQ(failure, "it gained another name while it was saved, and replacing it would split "
                       "the two; it was left as it was, and saving again writes it in place");
    EXPECT_EQ(readBytes(target), "earlier");
    EXPECT_TRUE(std::filesystem::equivalent(target, dir / "linked.txt"));
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"linked.txt", "report.txt"}));
    // Saved again, it is written in place through both names.
    EXPECT_EQ(saveWith(target, "new", [] {}), std::nullopt);
    EXPECT_EQ(readBytes(dir / "linked.txt"), "new");
}

// A named file made where the system makes no unnamed ones: private from
// its making, and at the end given what a plain create in the folder gives.
TEST(SafeSaveNamedFileTest, StartsPrivateAndEndsAsAPlainCreateWouldMakeIt) {
    for (const bool defaultAcl : {false, true}) {
        SCOPED_TRACE(defaultAcl ? "folder with a default ACL" : "folder without one");
        const TempDir dir;
        if (defaultAcl && !setAttribute(dir.path(), kDefaultAcl, aclGivingNobodyReadAndWrite())) {
            GTEST_SKIP() << "the test folder's file system keeps no ACLs: " << std::strerror(errno);
        }
        const int plain = ::open((dir / "plain.txt").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        ASSERT_GE(plain, 0);
        ::close(plain);
        OutputFolder folder;
        ASSERT_EQ(folder.open(dir.path()), std::nullopt);
        OutputFile file;
        auto refusal = OutputFile::Refusal::None;
        ASSERT_EQ(file.createIn(folder, "named.tmp", 0, refusal), std::nullopt);
        ASSERT_EQ(file.dropAccessList(), std::nullopt);
        EXPECT_EQ(modeOf(dir / "named.tmp"), 0);
        EXPECT_EQ(attributeOf(dir / "named.tmp", kAccessAcl), std::nullopt);
        ASSERT_EQ(file.takeWhatANewFileGetsIn(folder), std::nullopt);
        EXPECT_EQ(modeOf(dir / "named.tmp"), modeOf(dir / "plain.txt"));
        EXPECT_EQ(attributeOf(dir / "named.tmp", kAccessAcl),
                  attributeOf(dir / "plain.txt", kAccessAcl));
    }
}

// Clears the append-only flag again, so that the folder can be removed.
class AppendOnlyFolder {
public:
    explicit AppendOnlyFolder(std::filesystem::path path) : path_(std::move(path)) {
        set_ = setFlags(path_, flagsOf(path_).value_or(0) | FS_APPEND_FL);
    }
    AppendOnlyFolder(const AppendOnlyFolder&) = delete;
    AppendOnlyFolder& operator=(const AppendOnlyFolder&) = delete;
    ~AppendOnlyFolder() {
        if (set_) {
            setFlags(path_, flagsOf(path_).value_or(0) & ~FS_APPEND_FL);
        }
    }
    bool set() const { return set_; }

private:
    std::filesystem::path path_;
    bool set_ = false;
};

// A folder that takes new files but lets none be renamed over or removed,
// where a plain write works: the earlier report is written in place, a new
// one is named once whole, and no hidden replacement is left in the folder.
TEST(SafeSaveFolderTest, AppendOnlyFolderTakesTheSaveAndKeepsNoOtherFile) {
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "over an earlier report" : "a new report");
        const TempDir dir;
        std::filesystem::create_directory(dir / "save");
        if (existing) {
            dir.write("save/report.txt", "earlier contents");
        }
        const AppendOnlyFolder appendOnly(dir / "save");
        if (!appendOnly.set()) {
            GTEST_SKIP() << "the test folder cannot be made append-only here: "
                         << std::strerror(errno);
        }
        EXPECT_EQ(saveWith(dir / "save/report.txt", "new", [] {}), std::nullopt);
        EXPECT_EQ(readBytes(dir / "save/report.txt"), "new");
        EXPECT_EQ(dir.list("save"), std::vector<std::string>{"report.txt"});
    }
}

// Made append-only during the save, the folder would keep a replacement
// named there for good: the save fails before naming it, and leaves the
// earlier report and nothing else.
TEST(SafeSaveFolderTest, FolderMadeAppendOnlyDuringTheSaveKeepsNoReplacement) {
    const TempDir dir;
    std::filesystem::create_directory(dir / "save");
    const auto target = dir.write("save/report.txt", "earlier");
    std::unique_ptr<AppendOnlyFolder> appendOnly;
    const auto failure = saveWith(
        target, "new", [&] { appendOnly = std::make_unique<AppendOnlyFolder>(dir / "save"); });
    if (!appendOnly->set()) {
        GTEST_SKIP() << "the test folder cannot be made append-only here";
    }
    EXPECT_EQ(failure, "its folder \"" + (dir / "save").string() +
                           "\" became append-only while it was saved, so it was left as it was");
    EXPECT_EQ(readBytes(target), "earlier");
    EXPECT_EQ(dir.list("save"), std::vector<std::string>{"report.txt"});
}

// Runs save as the user nobody in a child process; false where it failed.
bool savedAsNobody(const std::function<bool()>& save) {
    const pid_t child = ::fork();
    if (child == 0) {
        const bool dropped = ::setgroups(0, nullptr) == 0 &&
                             ::setresgid(kNobody, kNobody, kNobody) == 0 &&
                             ::setresuid(kNobody, kNobody, kNobody) == 0;
        ::_exit(dropped && save() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// Folders that can be written but not read, or only passed through, where
// a plain write by the unprivileged user who owns the report works.
TEST(SafeSaveFolderTest, FolderThatCannotBeReadTakesTheSave) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can run the save as another user";
    }
    for (const mode_t folderMode : {0300, 0100}) {
        SCOPED_TRACE(testing::Message() << std::oct << folderMode);
        const TempDir dir;
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        std::filesystem::create_directory(dir / "save");
        const auto target = dir.write("save/report.txt", "earlier contents");
        ASSERT_EQ(::chown(target.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chown((dir / "save").c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chmod((dir / "save").c_str(), folderMode), 0);
        EXPECT_TRUE(savedAsNobody([&] { return !saveWith(target, "new", [] {}); }));
        ASSERT_EQ(::chmod((dir / "save").c_str(), 0700), 0);
        EXPECT_EQ(readBytes(target), "new");
        EXPECT_EQ(dir.list("save"), std::vector<std::string>{"report.txt"});
    }
}

// Saved by a user, a file loses its set-user-ID and set-group-ID bits to a
// plain write, but for a set-group-ID bit without group execution: the
// replacement keeps the same.
TEST(SafeSaveLateTest, ReplacementByAUserKeepsTheModeAPlainWriteKeeps) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can run the save as another user";
    }
    for (const mode_t before : {04755, 02755, 06755, 02644, 01777, 0640}) {
        SCOPED_TRACE(testing::Message() << std::oct << before);
        const TempDir dir;
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        std::filesystem::create_directory(dir / "save");
        ASSERT_EQ(::chown((dir / "save").c_str(), kNobody, kNobody), 0);
        for (const char* name : {"save/plain.txt", "save/saved.txt"}) {
            const auto path = dir.write(name, "earlier");
            ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
            ASSERT_EQ(::chmod(path.c_str(), before), 0);
        }
        ASSERT_TRUE(savedAsNobody([&] {
            const int fd = ::open((dir / "save/plain.txt").c_str(), O_WRONLY | O_TRUNC);
            const bool written = fd >= 0 && ::write(fd, "new", 3) == 3;
            return ::close(fd) == 0 && written && !saveWith(dir / "save/saved.txt", "new", [] {});
        }));
        EXPECT_EQ(modeOf(dir / "save/saved.txt"), modeOf(dir / "save/plain.txt"));
        EXPECT_EQ(readBytes(dir / "save/saved.txt"), "new");
    }
}

// No dump, synchronous writes and no access times stay through a plain
// write; the replacement keeps them too.
TEST(SafeSaveLateTest, ReplacementKeepsTheFlagsAPlainWriteKeeps) {
    const struct {
        const char* name;
        int flags;
    } cases[] = {{"NoDump", FS_NODUMP_FL},
                 {"Synchronous", FS_SYNC_FL},
                 {"NoAccessTimes", FS_NOATIME_FL},
                 {"AllThree", FS_NODUMP_FL | FS_SYNC_FL | FS_NOATIME_FL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const auto target = dir.write("report.txt", "earlier");
        const auto before = flagsOf(target);
        if (!before || !setFlags(target, *before | c.flags)) {
            GTEST_SKIP() << "the test folder's file system keeps no such flags: "
                         << std::strerror(errno);
        }
        EXPECT_EQ(saveWith(target, "new", [] {}), std::nullopt);
        EXPECT_EQ(readBytes(target), "new");
        const auto after = flagsOf(target);
        ASSERT_TRUE(after);
        EXPECT_EQ(*after & (FS_NODUMP_FL | FS_SYNC_FL | FS_NOATIME_FL), c.flags);
        EXPECT_EQ(dir.list(), std::vector<std::string>{"report.txt"});
    }
}

} // namespace
} // namespace tmb::test
