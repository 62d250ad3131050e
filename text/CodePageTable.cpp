/*
 * Converts one- and two-byte code pages by table lookup, in both directions. Decoding indexes the
 * given tables by byte, or by lead and trail byte; encoding searches the exceptions first and then
 * encodings_, the decoding tables turned round, which the constructor sorts for binary search.
 * Each page's object is built on the first request for it and only read afterwards.
 */
#include "CodePageTable.h"

#include <algorithm>

namespace tmb {

namespace {

constexpr unsigned kFirstLead = 0x80;
constexpr unsigned kFirstTrail = 0x40;
// 192 trail bytes for each lead, so doubles has 128 * 192 = 24576 entries. The program that writes
// the tables uses the same three numbers, and both must change together.
constexpr unsigned kTrails = 0x100 - kFirstTrail;
// Lies beyond 10FFFF, so it cannot be mistaken for a character; the exception bytes use it too,
// for a character without an encoding.
constexpr char32_t kNone = 0xFFFFFFFF;

std::size_t encodedSize(std::uint32_t value) {
    return value >> 16;
}

// For 282A0 the size is 2, and the bytes 82 and then A0 are appended. A size of 0 appends nothing.
void appendEncoded(std::string& bytes, std::uint32_t value) {
    for (std::size_t i = encodedSize(value); i > 0; --i) {
        bytes += static_cast<char>((value >> (8 * (i - 1))) & 0xFF);
    }
}

} // namespace

// Single bytes are entered before pairs, and both in ascending order, so that the sort and the
// removal of duplicates below keep the shortest and then lowest bytes of a character. The data is
// held by reference and must outlive the table.
CodePageTable::CodePageTable(const CodePageTableData& data) : data_(data) {
    for (unsigned byte = 0; byte < 256; ++byte) {
        if (data_.singles[byte] != kNone) {
            encodings_.emplace_back(data_.singles[byte], (1u << 16) | byte);
        }
    }
    for (unsigned lead = kFirstLead; lead < 0x100; ++lead) {
        for (unsigned trail = kFirstTrail; trail < 0x100; ++trail) {
            if (const auto character = doubleCharacter(static_cast<unsigned char>(lead),
                                                       static_cast<unsigned char>(trail))) {
                encodings_.emplace_back(*character, (2u << 16) | (lead << 8) | trail);
            }
        }
    }
    // Stable, so that of equal characters the first bytes come first.
    std::stable_sort(encodings_.begin(), encodings_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // std::unique drops only neighbours, which the sort has made of equal characters, and keeps
    // the first of them.
    encodings_.erase(std::unique(encodings_.begin(), encodings_.end(),
                                 [](const auto& a, const auto& b) { return a.first == b.first; }),
                     encodings_.end());
}

const CodePageTable* CodePageTable::of(CodePage page) {
    switch (page) {
    case CodePage::Cp932: {
        // A local static is built once, on the first pass and even with several threads, and the
        // pointer stays good until the program ends.
        static const CodePageTable cp932(kCp932Table);
        return &cp932;
    }
    case CodePage::Gbk: {
        static const CodePageTable gbk(kGbkTable);
        return &gbk;
    }
    case CodePage::Windows1252:
    case CodePage::Utf8:
        break;
    }
    return nullptr;
}

std::optional<char32_t> CodePageTable::doubleCharacter(unsigned char lead,
                                                       unsigned char trail) const {
    // Must come before the index, where a smaller byte would wrap round in the unsigned
    // subtraction.
    if (lead < kFirstLead || trail < kFirstTrail) {
        return std::nullopt;
    }
    // Lead 82 and trail A0 give 2 * 192 + 96 = entry 480.
    const std::uint16_t character =
        data_.doubles[(lead - kFirstLead) * kTrails + (trail - kFirstTrail)];
    if (character == 0) {
        return std::nullopt;
    }
    return character;
}

std::optional<std::uint32_t> CodePageTable::encoded(char32_t character) const {
    // The exceptions go first because they overrule encodings_, also where they say that a
    // character has no bytes although some bytes decode to it. Both searches rely on ascending
    // characters.
    const auto* const end = data_.exceptionCharacters + data_.exceptionCount;
    const auto* const exception = std::lower_bound(data_.exceptionCharacters, end, character);
    if (exception != end && *exception == character) {
        const std::uint32_t value = data_.exceptionBytes[exception - data_.exceptionCharacters];
        return value == kNone ? std::nullopt : std::optional(value);
    }
    const auto at = std::lower_bound(
        encodings_.begin(), encodings_.end(), character,
        [](const auto& encoding, char32_t wanted) { return encoding.first < wanted; });
    if (at == encodings_.end() || at->first != character) {
        return std::nullopt;
    }
    return at->second;
}

std::optional<char32_t> CodePageTable::decodeCharacter(std::string_view bytes) const {
    if (bytes.size() == 1) {
        const char32_t character = data_.singles[static_cast<unsigned char>(bytes[0])];
        return character == kNone ? std::nullopt : std::optional(character);
    }
    if (bytes.size() == 2) {
        return doubleCharacter(static_cast<unsigned char>(bytes[0]),
                               static_cast<unsigned char>(bytes[1]));
    }
    return std::nullopt;
}

std::optional<std::string> CodePageTable::encodeCharacter(char32_t character) const {
    const auto value = encoded(character);
    if (!value) {
        return std::nullopt;
    }
    // An exception with a count of 0 ends as an empty string, which is a success, unlike the
    // nullopt above.
    std::string bytes;
    appendEncoded(bytes, *value);
    return bytes;
}

bool CodePageTable::decodeCharacters(std::string_view bytes, std::u32string& characters) const {
    characters.clear();
    // No byte that is a character alone begins a two-byte one (the writer
    // makes sure), so each character is told by its first byte.
    for (std::size_t at = 0; at < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (data_.singles[byte] != kNone) {
            characters += data_.singles[byte];
            ++at;
            continue;
        }
        // The text ends after a byte that is no character alone, so its second byte is missing.
        if (at + 1 == bytes.size()) {
            return false;
        }
        const auto character = doubleCharacter(byte, static_cast<unsigned char>(bytes[at + 1]));
        if (!character) {
            return false;
        }
        characters += *character;
        at += 2;
    }
    return true;
}

bool CodePageTable::encodeCharacters(std::u32string_view characters, std::size_t maxBytes,
                                     std::string& bytes, std::size_t& taken) const {
    bytes.clear();
    taken = 0;
    // As glibc's iconv: a full output ends the text before its next
    // character is looked at; then a character the page lacks fails the
    // whole, and one that does not fit ends it.
    for (const char32_t character : characters) {
        if (bytes.size() == maxBytes) {
            return true;
        }
        const auto value = encoded(character);
        if (!value) {
            return false;
        }
        // With room for 3 bytes and two characters of 2 bytes each, the first is written and the
        // second ends the text with taken at 1.
        if (bytes.size() + encodedSize(*value) > maxBytes) {
            return true;
        }
        appendEncoded(bytes, *value);
        // Characters that encode to no bytes count too, so that the caller moves past them.
        ++taken;
    }
    return true;
}

} // namespace tmb
