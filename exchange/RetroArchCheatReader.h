#pragma once

#include "ImportedCodes.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

namespace tmb {

// A RetroArch cheat file, read as the frontend reads it: lines "key = value"
// (a value bare, or in double quotes up to the second quote), blank lines
// and comments skipped, and a key given twice keeping its first value.
// "cheats = N" may stand anywhere, as the frontend saves its keys sorted.
// Each cheat I from 0 to N - 1 needs "cheatI_code" (parts joined by "+") and
// may have "cheatI_desc" and "cheatI_enable" (true or 1, false or 0; off when
// missing). An empty code, such as a heading's, is passed over; a code that
// cannot be decoded is skipped; cheats numbered from N on are passed over.
// Other keys, such as the frontend's own cheatI_ settings, are ignored.
//
// The entries may come in any order, so each cheat waits in a slot of 32
// bytes, with the parts of a code of several parts beside it, until the
// file has been read.
class RetroArchCheatReader {
public:
    // size is the whole file's, which bounds the cheat numbers worth a slot.
    RetroArchCheatReader(CodeReading& reading, std::uint64_t size)
        : reading_(reading), size_(size) {}

    // False once the file is refused.
    bool take(std::size_t line, std::string_view text);
    bool finish();
    std::size_t bytesHeld() const;

private:
    struct Slot {
        FittedDescription description;
        std::uint8_t flags = 0;
        std::uint16_t partCount = 0;
        std::uint32_t line = 0;
        // A code of one part holds it here (bank, address, value); a longer
        // one, where its parts start in parts_.
        std::uint32_t part = 0;
    };
    static_assert(sizeof(Slot) == 32, "a cheat waits in 32 bytes");

    bool takeCount(std::size_t line, std::string_view value);
    bool takeField(std::size_t line, Slot& slot, std::string_view field, std::string_view value);
    void takeCode(std::size_t line, Slot& slot, std::string_view value);
    void passOver(std::size_t index);

    CodeReading& reading_;
    std::uint64_t size_;
    std::optional<std::size_t> count_;
    std::size_t countLine_ = 0;
    std::deque<Slot> slots_;
    std::deque<CodePart> parts_;
    std::vector<CodePart> code_;
    // The cheat past the count met last, so that its settings count it once.
    std::optional<std::size_t> lastPassedOver_;
};

} // namespace tmb
