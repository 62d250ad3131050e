/*
 * Builds names for temporary files and kept copies, and recognises such names again later. Both
 * kinds start with a shortened form of the destination's name and carry 12 hex digits; a kept copy
 * spends 8 of them on the file's identity. Each recogniser rebuilds its prefix with the code that
 * makes the names, so a change of format reaches both sides. The creation loop draws names from
 * its caller until one is free.
 */
#include "TemporaryName.h"

#include "text/Message.h"

#include <algorithm>
#include <cerrno>
#include <random>
#include <string>

namespace tmb {

namespace {

constexpr std::size_t kMaxKeptNameLength = 64;
// Room for the kept copy's ending within the usual 255 of a name.
constexpr std::size_t kMaxEarlierNameLength = 200;
// All the digits of a name: a temporary's are all random, while a kept copy has 8 for identity and
// 4 random.
constexpr std::size_t kSuffixDigits = 12;
constexpr std::size_t kIdentityDigits = 8;
constexpr int kMaxNameAttempts = 100;
constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr std::string_view kEarlierMark = "~earlier-";

// Of a name's characters, narrow on POSIX and wide on Windows.
constexpr bool isDigitWeWrite(auto c) {
    // Lower case only, to match kHexDigits.
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// One 64-bit draw yields 16 digits, so count must not exceed 16: further digits would all be 0.
std::string randomDigits(std::size_t count) {
    static std::mt19937_64 random{std::random_device{}()};
    std::string digits;
    for (auto bits = random(); digits.size() < count; bits >>= 4) {
        digits += kHexDigits[bits & 15];
    }
    return digits;
}

std::filesystem::path shortenedName(const std::filesystem::path& destination, std::size_t length) {
    auto name = destination.filename().native();
    // Without the minimum, resize would pad a shorter name with null characters.
    name.resize(std::min(name.size(), length));
    return name;
}

// The kept copy's name up to its random digits.
std::filesystem::path earlierPrefix(const std::filesystem::path& destination,
                                    std::uint64_t identity) {
    // Folds both halves into 32 bits: identity 0x0000000100000002 becomes 3, written as 00000003.
    // Different identities can therefore share a prefix.
    const auto folded = static_cast<std::uint32_t>(identity ^ (identity >> 32));
    std::string digits;
    // Highest digit first, leading zeros kept, so the prefix length depends only on the
    // destination's name.
    for (std::size_t shift = kIdentityDigits * 4; shift > 0; shift -= 4) {
        digits += kHexDigits[(folded >> (shift - 4)) & 15];
    }
    auto prefix = shortenedName(destination, kMaxEarlierNameLength);
    prefix += std::string(kEarlierMark) + digits;
    return prefix;
}

} // namespace

std::filesystem::path temporaryNameFor(const std::filesystem::path& folder,
                                       const std::filesystem::path& destination,
                                       std::string_view ending) {
    std::filesystem::path name(".");
    name += shortenedName(destination, kMaxKeptNameLength);
    name += ".";
    name += randomDigits(kSuffixDigits);
    name += ending;
    return folder / name;
}

bool isTemporaryNameFor(const std::filesystem::path& name, const std::filesystem::path& destination,
                        std::string_view ending) {
    // Made with no folder and no ending, so name must be a bare file name too. Its random digits
    // only supply length.
    const auto prefix = temporaryNameFor({}, destination, "").native();
    const auto& text = name.native();
    // ASCII, so each byte is one character of the system's own names.
    const std::filesystem::path::string_type endingText(ending.begin(), ending.end());
    // The prefix ends in its random digits, which differ from name to name.
    const auto start = prefix.size() - kSuffixDigits;
    // For game.cht the prefix has 22 characters: start is 10, digitsEnd 22, and a four-character
    // ending requires a length of 26.
    const auto digitsEnd = start + kSuffixDigits;
    return text.size() == digitsEnd + endingText.size() &&
           text.compare(0, start, prefix, 0, start) == 0 &&
           std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start),
                       text.begin() + static_cast<std::ptrdiff_t>(digitsEnd),
                       [](auto c) { return isDigitWeWrite(c); }) &&
           text.compare(digitsEnd, endingText.size(), endingText) == 0;
}

std::filesystem::path keptCopyNameFor(const std::filesystem::path& folder,
                                      const std::filesystem::path& destination,
                                      std::uint64_t identity) {
    auto name = earlierPrefix(destination, identity);
    name += randomDigits(kSuffixDigits - kIdentityDigits);
    return folder / name;
}

// The exact length rules out names with anything after the last digit.
bool isKeptCopyNameFor(const std::filesystem::path& name, const std::filesystem::path& destination,
                       std::uint64_t identity) {
    const auto& text = name.native();
    const auto prefix = earlierPrefix(destination, identity);
    const auto start = prefix.native().size();
    return text.size() == start + kSuffixDigits - kIdentityDigits &&
           text.starts_with(prefix.native()) &&
           std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                       [](auto c) { return isDigitWeWrite(c); });
}

// Sets created only on success. The create callback must set refusal when it fails, since that
// decides whether another name is tried.
std::optional<std::string> createUniquelyNamed(const NameSource& nextName,
                                               const NamedCreation& create,
                                               OutputFile::Refusal& refusal,
                                               std::filesystem::path& created) {
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        auto candidate = nextName();
        auto failure = create(candidate, refusal);
        if (!failure) {
            created = std::move(candidate);
            return std::nullopt;
        }
        // Another name helps only when this one was taken; other failures go straight back to the
        // caller.
        if (refusal != OutputFile::Refusal::NameTaken) {
            return failure;
        }
    }
    // Reached after 100 taken names, with refusal still NameTaken.
    return systemReason(EEXIST);
}

// A bare report.txt gives ".", so callers get a folder they can open; out/report.txt gives out.
std::filesystem::path folderOf(const std::filesystem::path& path) {
    return path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
}

} // namespace tmb
