#include "files/SafeSave.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tmb::test {
namespace {

constexpr uid_t kNobody = 65534;

// In place in a folder that its user may write but not read, a save keeps
// its copy in the temporary folder: there the next save can find the copy
// that a killed save left, and remove it. Exits 0 when the copy is there
// while the save runs, and the save then goes well.
[[noreturn]] void saveAsNobody(const std::filesystem::path& target,
                               const std::filesystem::path& temporary) {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
        std::_Exit(2);
    }
    ::setenv("TMPDIR", temporary.c_str(), 1);
    SafeSave file(target);
    if (file.open()) {
        std::_Exit(3);
    }
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(temporary)) {
        copies += entry.path().filename().native().starts_with("out.txt~earlier-") ? 1 : 0;
    }
    file.write("new");
    std::_Exit(copies == 1 && !file.commit() ? 0 : 4);
}

TEST(KeptCopyPosixTest, CopyInAFolderThatCannotBeReadGoesToTheTemporaryFolder) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can run the save as another user";
    }
    const TempDir dir;
    std::filesystem::create_directory(dir / "save");
    std::filesystem::create_directory(dir / "tmp");
    const auto target = dir.write("save/out.txt", "earlier");
    std::filesystem::create_hard_link(target, dir / "save" / "linked.txt");
    for (const auto& path : {dir.path(), dir / "save", dir / "tmp", target}) {
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(::chmod((dir / "save").c_str(), 0300), 0);
    EXPECT_EXIT(saveAsNobody(target, dir / "tmp"), testing::ExitedWithCode(0), "");
    ASSERT_EQ(::chmod((dir / "save").c_str(), 0700), 0);
    EXPECT_EQ(readBytes(target), "new");
    EXPECT_EQ(dir.list("save"), (std::vector<std::string>{"linked.txt", "out.txt"}));
    EXPECT_EQ(dir.list("tmp"), std::vector<std::string>{});
}

} // namespace
} // namespace tmb::test
