/*
 * Runs a save in place against a file that is already locked, within one process. The test takes
 * the lock, a second thread may drop it while the save waits, and the outcome is judged by the
 * returned failure, the file's bytes, the recorded notices and the folder's listing. The wait
 * limit and the notice output are shared settings, changed for the test and set again at its end.
 */
#include "files/Notice.h"
#include "files/SafeSave.h"
#include "support/TempDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tmb::test {
namespace {

// Kept outside the test because recordNotice is a plain function that can capture nothing; cleared
// for each case.
std::vector<std::string> notices;

void recordNotice(std::string_view text) {
    notices.emplace_back(text);
}

// A record lock on the whole file, as another program takes one, held on a
// descriptor of its own until released.
class RecordLock {
public:
    explicit RecordLock(const std::filesystem::path& path)
        : fd_(::open(path.c_str(), O_RDWR | O_CLOEXEC)) {
        struct flock whole = {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        // This lock belongs to the open file description, not the process, so it can conflict with
        // locks taken through other descriptors in this same process. A zero l_len reaches to the
        // end of the file, and F_OFD_SETLK fails at once instead of waiting.
        held_ = fd_ >= 0 && ::fcntl(fd_, F_OFD_SETLK, &whole) == 0;
    }
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;
    ~RecordLock() { release(); }
    void release() {
        if (fd_ >= 0) {
            ::close(fd_);
            // Makes a second call do nothing, as when the destructor follows an explicit release.
            fd_ = -1;
        }
    }
    // Tells whether the constructor got the lock; it stays true after release().
    bool held() const { return held_; }

private:
    int fd_;
    bool held_ = false;
};

// A save in place meets a file another program holds locked: it says once
// that it waits, then saves once the lock goes, or gives up at its limit
// with the earlier contents untouched.
TEST(SafeSaveLockPosixTest, SaveInPlaceWaitsForAnotherProgramsLockWithALimit) {
    const struct {
        const char* name;
        bool released;
        std::optional<std::string> failure;
        const char* after;
    } cases[] = {
        {"Released", true, std::nullopt, "new"},
        {"HeldPastTheLimit", false, "another program has held it locked for 0.3 seconds",
         "earlier"},
    };
    const TempDir dir;
    setNoticeOutput(recordNotice);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto target = dir.write("report.txt", "earlier");
        // The second case finds the link left by the first, and create_hard_link fails on an
        // existing name. The second name is what makes the save write in place.
        std::filesystem::remove(dir / "linked.txt");
        std::filesystem::create_hard_link(target, dir / "linked.txt");
        notices.clear();
        // The release comes after 200 ms, far inside 60 seconds; without one, the wait ends at 300
        // ms, the 0.3 seconds in the messages.
        SafeSave::setLockWaitLimit(std::chrono::milliseconds(c.released ? 60000 : 300));
        RecordLock lock(target);
        ASSERT_TRUE(lock.held());
        std::thread releaser;
        if (c.released) {
            releaser = std::thread([&lock] {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                lock.release();
            });
        }
        std::optional<std::string> failure;
        {
            SafeSave file(target);
            failure = file.open();
            if (!failure) {
                file.write("new");
                failure = file.commit();
            }
        }
        // The thread uses lock by reference, and destroying a thread still joinable would end the
        // program, so it is joined before either goes.
        if (releaser.joinable()) {
            releaser.join();
        }
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(readBytes(target), c.after);
        const std::string limit = c.released ? "60" : "0.3";
        EXPECT_EQ(notices, std::vector<std::string>{"The file \"" + target.string() +
                                                    "\" is locked by another program; the save "
                                                    "waits for it, for at most " +
                                                    limit + " seconds."});
        EXPECT_EQ(dir.list(), (std::vector<std::string>{"linked.txt", "report.txt"}));
    }
    SafeSave::setLockWaitLimit(std::chrono::seconds(30));
    setNoticeOutput(nullptr);
}

} // namespace
} // namespace tmb::test
