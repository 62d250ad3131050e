#include "CodePageConverter.h"

#include <windows.h>

namespace tmb {

namespace {

UINT windowsCodePage(CodePage page) {
    switch (page) {
    case CodePage::Windows1252:
        return 1252;
    case CodePage::Cp932:
        return 932;
    case CodePage::Gbk:
        return 936;
    case CodePage::Utf8:
        return CP_UTF8;
    }
    return 1252;
}

bool isHighSurrogate(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(wchar_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

CodePageConverter::CodePageConverter(CodePage page) : codePage_(windowsCodePage(page)) {}

CodePageConverter::~CodePageConverter() = default;

std::optional<char32_t> CodePageConverter::decodeCharacter(std::string_view bytes) {
    if (bytes.empty()) {
        return std::nullopt;
    }
    wchar_t units[4] = {};
    const int count = ::MultiByteToWideChar(codePage_, MB_ERR_INVALID_CHARS, bytes.data(),
                                            static_cast<int>(bytes.size()), units, 4);
    if (count == 1 && !isHighSurrogate(units[0]) && !isLowSurrogate(units[0])) {
        return static_cast<char32_t>(units[0]);
    }
    if (count == 2 && isHighSurrogate(units[0]) && isLowSurrogate(units[1])) {
        return 0x10000 + ((static_cast<char32_t>(units[0]) - 0xD800) << 10) +
               (static_cast<char32_t>(units[1]) - 0xDC00);
    }
    return std::nullopt;
}

std::optional<std::string> CodePageConverter::encodeCharacter(char32_t character) {
    if ((character >= 0xD800 && character <= 0xDFFF) || character > 0x10FFFF) {
        return std::nullopt;
    }
    wchar_t units[2] = {};
    int length = 1;
    if (character >= 0x10000) {
        units[0] = static_cast<wchar_t>(0xD800 + ((character - 0x10000) >> 10));
        units[1] = static_cast<wchar_t>(0xDC00 + ((character - 0x10000) & 0x3FF));
        length = 2;
    } else {
        units[0] = static_cast<wchar_t>(character);
    }
    char bytes[8] = {};
    // UTF-8 takes neither flags nor a default character; every other page
    // would otherwise put a look-alike ("e" for "é") or "?" in silently.
    const bool utf8 = codePage_ == CP_UTF8;
    BOOL usedDefault = FALSE;
    const int count =
        ::WideCharToMultiByte(codePage_, utf8 ? 0 : WC_NO_BEST_FIT_CHARS, units, length, bytes,
                              sizeof bytes, nullptr, utf8 ? nullptr : &usedDefault);
    if (count <= 0 || usedDefault) {
        return std::nullopt;
    }
    return std::string(bytes, static_cast<std::size_t>(count));
}

} // namespace tmb
