#include "StateBytes.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace tmb::test {
namespace {

std::string shipped(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path << " could not be opened";
    return {std::istreambuf_iterator<char>(in), {}};
}

// The README's examples run on the shipped states; should a recipe change,
// the sample must follow it (write_sample_state writes it anew). The
// compressed ones are compared once uncompressed, as another zlib may
// compress the same stream to other bytes.
TEST(SampleStateTest, IsWhatTheRecipeMakes) {
    const std::string folder = TMB_SAMPLES;
    const struct {
        const char* name;
        std::string stream;
        std::string made;
        const char* write;
    } cases[] = {
        {"game.zst", shipped(folder + "/game.zst"), saveState(), "samples/game.zst"},
        {"game.000", gunzipped(shipped(folder + "/game.000")), freezeStream(),
         "--snes9x samples/game.000"},
        {"game.state", unrzipped(shipped(folder + "/game.state")), rastate(freezeStream()),
         "--retroarch samples/game.state"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.stream.size(), c.made.size());
        EXPECT_EQ(changedBytes(c.made, c.stream), ChangedBytes{})
            << "samples/" << c.name << " is not what its recipe makes; write it anew with "
            << "write_sample_state " << c.write;
    }
}

} // namespace
} // namespace tmb::test
