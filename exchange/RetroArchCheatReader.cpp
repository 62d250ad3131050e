/*
 * Collects the settings of numbered cheats, which may arrive in any order, and delivers the cheats
 * in number order at the end. Each line is split into key and value, and the key leads to the
 * count, to a slot or to nothing. Slots grow to the highest number met, within the count and a
 * bound taken from the file's size. Only finish passes codes to the shared reading, after it has
 * checked that each counted cheat has a code, so a refused file delivers none.
 */
#include "RetroArchCheatReader.h"

#include "TextLines.h"
#include "text/Digits.h"

#include <limits>
#include <string>
#include <utility>

namespace tmb {

namespace {

struct Setting {
    std::string_view key;
    std::string_view value;
};

constexpr std::string_view kNotASetting = "a line is \"key = value\" or a comment";

// Nothing, with why set, when the line is not a setting; why is left alone
// otherwise, as building the message for every line would cost more than the
// line.
std::optional<Setting> settingOf(std::string_view line, std::string& why) {
    // The first "=" splits the line, so a value may hold others.
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
        why = kNotASetting;
        return std::nullopt;
    }
    const auto key = withoutBlanks(line.substr(0, equals));
    auto value = withoutBlanks(line.substr(equals + 1));
    if (value.starts_with('"')) {
        const auto closing = value.find('"', 1);
        if (closing == std::string_view::npos) {
            why = "the value has no closing \"";
            return std::nullopt;
        }
        // What follows the closing quote is dropped: "a" b gives a.
        value = value.substr(1, closing - 1);
    }
    if (key.empty()) {
        why = kNotASetting;
        return std::nullopt;
    }
    return Setting{key, value};
}

// By hand, as from_chars reads it (decimal digits only, nothing on overflow):
// every key of the file passes through here, and the profile shows from_chars.
std::optional<std::size_t> numberOf(std::string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    constexpr std::size_t kLargest = std::numeric_limits<std::size_t>::max();
    std::size_t number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        const auto digit = static_cast<std::size_t>(c - '0');
        // Tests before multiplying, so number never wraps. With a 64-bit size_t,
        // 1844674407370955161 may still take the digit 5, which gives the largest value, but not
        // 6.
        if (number > (kLargest - digit) / 10) {
            return std::nullopt;
        }
        number = number * 10 + digit;
    }
    return number;
}

// "cheat12_desc" as 12 and "desc"; nothing for any other key.
std::optional<std::pair<std::size_t, std::string_view>> entryKey(std::string_view key) {
    if (!key.starts_with("cheat")) {
        return std::nullopt;
    }
    key.remove_prefix(5);
    const auto underscore = key.find('_');
    // Without an underscore the substr takes the whole rest of the key, and the test below refuses
    // it even when it is a number, as in "cheat12". Only the first underscore splits, so a field
    // name may contain more.
    const auto index = numberOf(key.substr(0, underscore));
    if (!index || underscore == std::string_view::npos) {
        return std::nullopt;
    }
    return std::pair{*index, key.substr(underscore + 1)};
}

// Bits of Slot::flags. kSeen tells a cheat the file names from a slot that exists only because a
// higher number made slots_ grow. The kHas bits make the first value of a field win. kHasCode is
// also set for an empty or undecodable code, with kEmptyCode or kUndecodable saying which.
enum SlotFlag : std::uint8_t {
    kSeen = 1,
    kHasCode = 2,
    kHasDescription = 4,
    kHasEnable = 8,
    kEnabled = 16,
    kUndecodable = 32,
    kEmptyCode = 64,
};

// The shortest line that gives a cheat its code, "cheatI_code=": a file of
// size bytes holds the codes of at most size / 12 cheats.
constexpr std::uint64_t kShortestCodeLine = 12;

// Bank, address and value from the high byte down: bank 7E, address 0DBE and value 09 make
// 0x7E0DBE09.
std::uint32_t packed(const CodePart& part) {
    return std::uint32_t{part.bank} << 24 | std::uint32_t{part.address} << 8 | part.value;
}

// The reverse of packed; each cast drops the higher bits that belong to the other fields.
CodePart unpacked(std::uint32_t part) {
    return {static_cast<std::uint8_t>(part >> 24), static_cast<std::uint16_t>(part >> 8),
            static_cast<std::uint8_t>(part)};
}

std::string noCodeText(std::size_t index) {
    return "cheat " + decimal(index) + " has no code (cheat" + decimal(index) + "_code)";
}

} // namespace

bool RetroArchCheatReader::take(std::size_t line, std::string_view text) {
    if (isBlankOrComment(text)) {
        return true;
    }
    std::string why;
    const auto setting = settingOf(text, why);
    if (!setting) {
        return reading_.fail(line, std::move(why));
    }
    if (setting->key == "cheats") {
        // Once there is a count, a second "cheats" is ignored without being parsed, even if it is
        // no number.
        return count_ || takeCount(line, setting->value);
    }
    const auto key = entryKey(setting->key);
    if (!key) {
        return true;
    }
    const std::size_t index = key->first;
    // Past the count, or past any count the file's size allows: the cheat
    // cannot be one the frontend lists.
    if ((count_ && index >= *count_) || index >= size_ / kShortestCodeLine) {
        passOver(index);
        return true;
    }
    if (slots_.size() <= index) {
        slots_.resize(index + 1);
    }
    Slot& slot = slots_[index];
    if (slot.line == 0) {
        slot.line = static_cast<std::uint32_t>(
            std::min<std::size_t>(line, std::numeric_limits<std::uint32_t>::max()));
    }
    slot.flags |= kSeen;
    return takeField(line, slot, key->second, setting->value);
}

bool RetroArchCheatReader::takeCount(std::size_t line, std::string_view value) {
    count_ = numberOf(value);
    if (!count_) {
        return reading_.fail(line,
                             "the count of cheats \"" + std::string(value) + "\" is not a number");
    }
    countLine_ = line;
    return true;
}

// Stores a field the first time it comes. A repeated field or an unknown one falls through and is
// accepted unread, so only a first "enable" with a bad value refuses the file.
bool RetroArchCheatReader::takeField(std::size_t line, Slot& slot, std::string_view field,
                                     std::string_view value) {
    if (field == "code" && (slot.flags & kHasCode) == 0) {
        takeCode(line, slot, value);
    } else if (field == "desc" && (slot.flags & kHasDescription) == 0) {
        slot.flags |= kHasDescription;
        slot.description = reading_.fit(value);
    } else if (field == "enable" && (slot.flags & kHasEnable) == 0) {
        const bool on = value == "true" || value == "1";
        if (!on && value != "false" && value != "0") {
            return reading_.fail(line, "cheat enable is true, false, 1 or 0, not \"" +
                                           std::string(value) + "\"");
        }
        slot.flags |= kHasEnable | (on ? kEnabled : 0);
    }
    return true;
}

// Decodes the code at once but leaves the counting to finish, since the count that decides whether
// this cheat matters may still be to come.
void RetroArchCheatReader::takeCode(std::size_t line, Slot& slot, std::string_view value) {
    // Set before the value is looked at, so that finish does not take an empty or undecodable code
    // for a missing one.
    slot.flags |= kHasCode;
    if (withoutBlanks(value).empty()) {
        slot.flags |= kEmptyCode;
        return;
    }
    std::string error;
    if (!parseCode(value, code_, error)) {
        slot.flags |= kUndecodable;
        reading_.skip(line, error);
        return;
    }
    slot.partCount = static_cast<std::uint16_t>(code_.size());
    if (code_.size() == 1) {
        slot.part = packed(code_.front());
        return;
    }
    // The parts are appended, so this start index stays right while parts_ grows; partCount says
    // where they end.
    slot.part = static_cast<std::uint32_t>(parts_.size());
    parts_.insert(parts_.end(), code_.begin(), code_.end());
}

// Counts a cheat that is not to be listed. Settings of the same cheat that follow one another
// count once, through lastPassedOver_.
void RetroArchCheatReader::passOver(std::size_t index) {
    // A cheat given a slot before the count came is counted at the end.
    const bool slotted = index < slots_.size() && (slots_[index].flags & kSeen) != 0;
    if (!slotted && lastPassedOver_ != index) {
        ++reading_.summary().pastCount;
        lastPassedOver_ = index;
    }
}

bool RetroArchCheatReader::finish() {
    if (!count_) {
        return reading_.fail(0, "there is no count of cheats (\"cheats = N\")");
    }
    // This pass comes before any delivery, and it also proves that slots_ reaches the count, which
    // the last loop relies on when it indexes. A huge count costs little, as the loop stops at the
    // first number without a slot. The error names the cheat's own first line, or the line of the
    // count when the cheat has no setting at all: with "cheats = 3" and only cheats 0 and 2 given,
    // cheat 1 is reported at the count.
    for (std::size_t i = 0; i < *count_; ++i) {
        if (i >= slots_.size() || (slots_[i].flags & kHasCode) == 0) {
            return reading_.fail(i < slots_.size() && slots_[i].line != 0 ? slots_[i].line
                                                                          : countLine_,
                                 noCodeText(i));
        }
    }
    // Cheats slotted before the count was known and now found to lie past it. passOver left them
    // out, so they are counted once, here.
    for (std::size_t i = *count_; i < slots_.size(); ++i) {
        if ((slots_[i].flags & kSeen) != 0) {
            ++reading_.summary().pastCount;
        }
    }
    ImportSummary& summary = reading_.summary();
    for (std::size_t i = 0; i < *count_; ++i) {
        const Slot& slot = slots_[i];
        if ((slot.flags & kEmptyCode) != 0) {
            ++summary.withoutCode;
        } else if ((slot.flags & kUndecodable) != 0) {
            ++summary.skipped;
        } else {
            if (slot.partCount == 1) {
                // code_ is reused for every cheat, so a code of one part is unpacked into it
                // rather than into a new vector.
                code_.assign(1, unpacked(slot.part));
            } else {
                const auto first = parts_.begin() + slot.part;
                code_.assign(first, first + slot.partCount);
            }
            reading_.take(code_, slot.description, (slot.flags & kEnabled) != 0);
        }
    }
    return true;
}

// The deques are measured by their elements, as a deque has no capacity to ask for; the vector by
// what it has reserved.
std::size_t RetroArchCheatReader::bytesHeld() const {
    return slots_.size() * sizeof(Slot) + parts_.size() * sizeof(CodePart) +
           code_.capacity() * sizeof(CodePart);
}

} // namespace tmb
