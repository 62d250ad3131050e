#pragma once

// The code pages a cheat file's descriptions may be written in, and the
// conversions between them and UTF-8, which the text cheat files of other
// emulators hold. The system converts (iconv on POSIX, the code page
// functions on Windows); both give the same results. Outside UTF-8, the C1
// controls (U+0080 to U+009F, which windows-1252's undefined bytes 81, 8D,
// 8F, 90 and 9D would be) and the private-use characters (the user-defined
// areas of cp932 and gbk) count as not in the page.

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
    // Bytes that begin no character of the code page, each now U+FFFD; the
    // byte after one is read afresh, so a broken sequence of three bytes is
    // three, and a lead byte before ASCII leaves the ASCII character as it is.
    std::size_t replaced = 0;
};

DecodedText decodeText(std::string_view bytes, CodePage page);
// The same, appended to utf8; returns how many bytes were replaced.
std::size_t appendDecodedText(std::string& utf8, std::string_view bytes, CodePage page);

// Whether every ASCII character is its own byte in the page both ways, as
// the system's converter says when first asked: then ASCII text needs no
// conversion at all.
bool readsAsciiUnchanged(CodePage page);
// Whether every byte of text is below 0x80.
bool isAscii(std::string_view text);

struct EncodedText {
    std::string bytes;
    // Characters the code page lacks (and bytes that are not UTF-8, each on
    // its own), each now "?". Only those kept within the limit count.
    std::size_t replaced = 0;
    // Whether characters were left out to keep within the limit.
    bool cut = false;
};

// At most maxBytes bytes, ending on a whole character of the code page: the
// first character (or "?") that does not fit ends the text. No look-alikes:
// "é" is "?" in cp932, not "e".
EncodedText encodeText(std::string_view utf8, CodePage page, std::size_t maxBytes);

} // namespace tmb
