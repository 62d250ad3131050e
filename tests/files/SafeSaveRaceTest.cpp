#include "files/SafeSave.h"
#include "support/TempDir.h"

#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace tmb::test {
namespace {

constexpr std::size_t kPiece = 4096;

// Lets two threads go on together. std::latch is not used: with mingw-w64's
// libstdc++ its wait can miss the wake-up and hang for ever.
class StartGate {
public:
    void arriveAndWait() {
        std::unique_lock lock(mutex_);
        if (++arrived_ == 2) {
            opened_.notify_all();
            return;
        }
        opened_.wait(lock, [this] { return arrived_ == 2; });
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    int arrived_ = 0;
};

std::optional<std::string> save(const std::filesystem::path& target, const std::string& bytes,
                                StartGate& start) {
    SafeSave file(target);
    start.arriveAndWait();
    if (auto failure = file.open()) {
        return failure;
    }
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
        file.write(std::string_view(bytes).substr(at, kPiece));
    }
    return file.commit();
}

// Two saves into one hard-linked file at once, as the window and the
// companion might make them, write it in place in turn: the file is then
// the one report or the other, whole. The second is the shorter, so that
// writes of the two into each other would leave a mix.
TEST(SafeSaveRaceTest, TwoSavesInPlaceOfOneFileTakeTurns) {
    const TempDir dir;
    const auto target = dir.write("report.txt", "earlier");
    std::filesystem::create_hard_link(target, dir / "linked.txt");
    const std::string longer(std::size_t{1} << 18, 'L');
    const std::string shorter(std::size_t{1} << 17, 's');
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        StartGate start;
        std::optional<std::string> otherFailure;
        std::thread other([&] { otherFailure = save(target, shorter, start); });
        const auto failure = save(target, longer, start);
        other.join();
        EXPECT_EQ(failure, std::nullopt);
        EXPECT_EQ(otherFailure, std::nullopt);
        const auto now = readBytes(target);
        ASSERT_TRUE(now == longer || now == shorter) << now.size() << " bytes";
        EXPECT_EQ(readBytes(dir / "linked.txt"), now);
        EXPECT_EQ(dir.list(), (std::vector<std::string>{"linked.txt", "report.txt"}));
    }
}

} // namespace
} // namespace tmb::test
