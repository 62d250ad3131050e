#pragma once

// The code pages a cheat file's descriptions may be written in, and the
// conversions between them and UTF-8, which the text cheat files of other
// emulators hold. The system converts (iconv on POSIX, the code page
// functions on Windows); both give the same results.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tmb {

enum class CodePage { Windows1252, Cp932, Gbk, Utf8 };

inline constexpr CodePage kDefaultCodePage = CodePage::Windows1252;

// "windows-1252", "cp932", "gbk" or "utf-8", in any case; nothing otherwise.
std::optional<CodePage> codePageNamed(std::string_view name);
std::string_view codePageName(CodePage page);

struct DecodedText {
    std::string utf8;
    // Byte sequences not valid in the code page, each now U+FFFD.
    std::size_t replaced = 0;
};

DecodedText decodeText(std::string_view bytes, CodePage page);

struct EncodedText {
    std::string bytes;
    // Characters the code page lacks (and bytes that are not UTF-8), each
    // now "?".
    std::size_t replaced = 0;
    // Whether characters were left out to keep within the limit.
    bool cut = false;
};

// At most maxBytes bytes, ending on a whole character of the code page.
EncodedText encodeText(std::string_view utf8, CodePage page, std::size_t maxBytes);

} // namespace tmb
