/*
 * Checks how runMode finishes a result when the work given to it succeeds, returns false or
 * throws. runWritten fills in bytes and a message before the ending under test, so that each case
 * shows what is kept and what is dropped.
 */
#include "text/ModeResult.h"

#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace tmb {
namespace {

// A mode that has written and said something, then ends as end says.
ModeResult runWritten(const std::function<bool()>& end) {
    return runMode([&](ModeResult& result) {
        result.bytes = "half";
        result.messages.push_back("first");
        return end();
    });
}

TEST(ModeResultTest, AFailureOrAThrowDropsTheBytesAndKeepsTheMessages) {
    // Running out of memory gets a fixed sentence and the other exception its own what() text,
    // added after the messages already there. The throwing lambdas name bool because their return
    // type would otherwise be void.
    const struct {
        const char* name;
        std::function<bool()> end;
        bool ok;
        std::string bytes;
        std::vector<std::string> messages;
    } cases[] = {
        {"success", [] { return true; }, true, "half", {"first"}},
        {"failure", [] { return false; }, false, "", {"first"}},
        {"out of memory",
         []() -> bool { throw std::bad_alloc(); },
         false,
         "",
         {"first", "there is not enough memory to finish"}},
        {"another exception",
         []() -> bool { throw std::length_error("a row is too long"); },
         false,
         "",
         {"first", "a row is too long"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = runWritten(c.end);
        EXPECT_EQ(result.ok, c.ok);
        EXPECT_EQ(result.bytes, c.bytes);
        EXPECT_EQ(result.messages, c.messages);
    }
}

} // namespace
} // namespace tmb
