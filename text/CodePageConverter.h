#pragma once

#include "text/CodePage.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tmb {

class CodePageTable;

// The system's converter for one code page (CodePageConverterPosix.cpp:
// iconv; CodePageConverterWindows.cpp: the code page functions), a character
// or a whole text at a time. It reports what the system says, nothing more:
// the rules that make both systems agree are decodeText's and encodeText's.
class CodePageConverter {
public:
    explicit CodePageConverter(CodePage page);
    ~CodePageConverter();
    CodePageConverter(const CodePageConverter&) = delete;
    CodePageConverter& operator=(const CodePageConverter&) = delete;

    // The character that bytes are, when they are exactly one character of
    // the page.
    std::optional<char32_t> decodeCharacter(std::string_view bytes);

    // The page's bytes for a Unicode scalar value, when the page has it.
    std::optional<std::string> encodeCharacter(char32_t character);

    // Puts in characters what bytes are; false when any byte belongs to no
    // character of the page.
    bool decodeCharacters(std::string_view bytes, std::u32string& characters);

    // Puts in bytes the page's bytes for as many whole characters from the
    // front as fit in maxBytes, and in taken how many that is; false when
    // the page lacks one of them, or when the system cannot tell where the
    // characters that fit end.
    bool encodeCharacters(std::u32string_view characters, std::size_t maxBytes, std::string& bytes,
                          std::size_t& taken);

private:
#ifdef _WIN32
    unsigned codePage_;
#else
    void* toUnicode_ = nullptr;
    void* fromUnicode_ = nullptr;
#endif
    // Where the system's converter is not glibc's (the web build), cp932 and
    // gbk convert with glibc's tables (CodePageTable.h) instead.
    const CodePageTable* table_ = nullptr;
};

// The conversions a character at a time, which decodeText and encodeText
// fall back on wherever a whole text does not convert in one call; their
// results are the same for every input.
DecodedText decodeTextByCharacter(std::string_view bytes, CodePage page);
EncodedText encodeTextByCharacter(std::string_view utf8, CodePage page, std::size_t maxBytes);

} // namespace tmb
