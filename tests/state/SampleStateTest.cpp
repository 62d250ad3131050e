#include "StateBytes.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace tmb::test {
namespace {

// The README's examples run on the shipped state; should the recipe change,
// the sample must follow it (write_sample_state writes it anew).
TEST(SampleStateTest, IsWhatTheRecipeMakes) {
    std::ifstream in(TMB_SAMPLE_STATE, std::ios::binary);
    ASSERT_TRUE(in) << TMB_SAMPLE_STATE << " could not be opened";
    const std::string shipped{std::istreambuf_iterator<char>(in), {}};
    const std::string made = saveState();
    EXPECT_EQ(shipped.size(), made.size());
    EXPECT_EQ(changedBytes(made, shipped), ChangedBytes{})
        << "samples/game.zst is not what saveState() makes; write it anew with "
           "write_sample_state samples/game.zst";
}

} // namespace
} // namespace tmb::test
