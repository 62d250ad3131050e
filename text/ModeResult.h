#pragma once

#include <exception>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace tmb {

// A mode of the companion run on bytes in memory (the web page's): whether
// it succeeded, the bytes it would write to its output file (none on
// failure), and the texts of the lines it would write to standard error.
struct ModeResult {
    bool ok = false;
    std::string bytes;
    std::vector<std::string> messages;

    // Fails with text as the last message; what was written is dropped.
    ModeResult& fail(std::string text) {
        ok = false;
        bytes.clear();
        messages.push_back(std::move(text));
        return *this;
    }
};

// Runs mode(result), which returns whether it succeeded; running out of
// memory or any other failure thrown ends it with the companion's message.
template <class Mode> ModeResult runMode(Mode&& mode) {
    ModeResult result;
    try {
        result.ok = mode(result);
        if (!result.ok) {
            result.bytes.clear();
        }
    } catch (const std::bad_alloc&) {
        // The bytes go first, to make room for the message.
        result.bytes = std::string();
        result.fail("there is not enough memory to finish");
    } catch (const std::exception& error) {
        result.fail(error.what());
    }
    return result;
}

} // namespace tmb
