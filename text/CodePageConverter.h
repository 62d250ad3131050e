#pragma once

#include "text/CodePage.h"

#include <optional>
#include <string>
#include <string_view>

namespace tmb {

// The system's converter for one code page, used one character at a time
// (CodePageConverterPosix.cpp: iconv; CodePageConverterWindows.cpp: the code
// page functions). It reports what the system says, nothing more: the rules
// that make both systems agree are decodeText's and encodeText's.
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

private:
#ifdef _WIN32
    unsigned codePage_;
#else
    void* toUnicode_;
    void* fromUnicode_;
#endif
};

} // namespace tmb
