/*
 * Checks extraction on POSIX systems with files that need system calls to set up or observe: a
 * named pipe, a sparse file as long as physical memory, and the count of open files.
 */
#include "files/MachineMemory.h"
#include "support/CheatBytes.h"
#include "support/OpenFileCount.h"
#include "support/RecordingView.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tmb {
namespace {

using test::extractOperations;
using Operations = std::vector<std::string>;

class ExtractFailurePosixTest : public testing::Test {
protected:
    test::TempDir dir;
};

// Opening a FIFO for reading normally blocks until a writer opens it. None ever does here, so a
// plain blocking open would hang the test.
TEST_F(ExtractFailurePosixTest, PipeIsRefusedWithoutWaitingForAWriter) {
    const auto fifo = dir / "pipe.cht";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(extractOperations(fifo),
              (Operations{"message Error|critical|The file \"" + fifo.string() +
                          "\" could not be opened: it is not a regular file"}));
}

TEST_F(ExtractFailurePosixTest, FileTooLargeForMemoryIsRefusedBeforeAnythingIsAllocated) {
    // A sparse file as long as this machine's memory takes no room on disk;
    // its rows would need almost three times that.
    const auto file = dir.write("huge.cht", "");
    std::filesystem::resize_file(file, physicalMemoryBytes());
    EXPECT_EQ(extractOperations(file),
              (Operations{"message Error|critical|The file \"" + file.string() +
                          "\" could not be read: it is too large for this machine's memory"}));
}

// Compares counts from before and after, since the process already has files open. The four calls
// cover an empty file, a listed one, a missing one and a folder.
TEST_F(ExtractFailurePosixTest, NoPathLeavesAFileOpen) {
    const auto before = test::openFileCount();
    extractOperations(dir.write("empty.cht", ""));
    extractOperations(dir.write("one.cht", test::cheatRecord(0, "A")));
    extractOperations(dir / "missing.cht");
    extractOperations(dir.path());
    EXPECT_EQ(test::openFileCount(), before);
}

} // namespace
} // namespace tmb
