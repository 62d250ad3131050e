#pragma once

// cp932 and gbk as glibc's iconv converts them, from tables written at build
// time by write_code_page_tables (CodePageTableWriter.cpp) on the build
// machine: the web build converts with these, its own iconv (musl's) having
// a different Shift_JIS and no GBK encoder. A test checks them against
// iconv. Every character of both pages is one byte, or a lead byte from 80
// and a trail byte from 40; its character lies in the Basic Multilingual
// Plane. (A few characters beyond it encode to no bytes at all.)

#include "CodePage.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tmb {

struct CodePageTableData {
    // The character of each byte, FFFFFFFF where it is none.
    const char32_t* singles;
    // The character of each lead byte 80-FF and trail byte 40-FF, by lead
    // then trail; 0 where it is none.
    const std::uint16_t* doubles;
    // A character's bytes are the first byte, or else the first two bytes,
    // that decode to it, but for these characters (ascending): their bytes
    // as the count * 65536 + the bytes (lead * 256 + trail for two), or
    // FFFFFFFF for none.
    const char32_t* exceptionCharacters;
    const std::uint32_t* exceptionBytes;
    std::size_t exceptionCount;
};

extern const CodePageTableData kCp932Table;
extern const CodePageTableData kGbkTable;

// The same four operations as CodePageConverter, with the same results as
// glibc's iconv.
class CodePageTable {
public:
    // The table of page, or null for a page without one.
    static const CodePageTable* of(CodePage page);

    std::optional<char32_t> decodeCharacter(std::string_view bytes) const;
    std::optional<std::string> encodeCharacter(char32_t character) const;
    bool decodeCharacters(std::string_view bytes, std::u32string& characters) const;
    bool encodeCharacters(std::u32string_view characters, std::size_t maxBytes, std::string& bytes,
                          std::size_t& taken) const;

private:
    explicit CodePageTable(const CodePageTableData& data);

    std::optional<char32_t> doubleCharacter(unsigned char lead, unsigned char trail) const;
    // The bytes as encodedBytes holds them.
    std::optional<std::uint32_t> encoded(char32_t character) const;

    const CodePageTableData& data_;
    // Each character that some bytes decode to and the first such bytes,
    // ascending by character; made once, when the page is first used.
    std::vector<std::pair<char32_t, std::uint32_t>> encodings_;
};

} // namespace tmb
