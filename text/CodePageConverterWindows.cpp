/*
 * Converts between the bytes of a code page and UTF-32 characters through the Win32 code page
 * functions, with UTF-16 as the step between. Decoding asks for strict conversion and joins
 * surrogate pairs; encoding splits characters into UTF-16 and goes through toPage, which turns a
 * replaced character into a failure. The operations share only the code page number set at
 * construction, so no call depends on an earlier one.
 */
#include "CodePageConverter.h"

#include <string>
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

// Appends character to units as UTF-16; false for a surrogate or a value
// beyond Unicode.
bool appendUtf16(std::wstring& units, char32_t character) {
    if ((character >= 0xD800 && character <= 0xDFFF) || character > 0x10FFFF) {
        return false;
    }
    // U+1F600 less 10000 is F600: its upper ten bits, 3D, give D83D and its lower ten, 200, give
    // DE00.
    if (character >= 0x10000) {
        units.push_back(static_cast<wchar_t>(0xD800 + ((character - 0x10000) >> 10)));
        units.push_back(static_cast<wchar_t>(0xDC00 + ((character - 0x10000) & 0x3FF)));
    } else {
        units.push_back(static_cast<wchar_t>(character));
    }
    return true;
}

// UTF-8 takes neither flags nor a default character; every other page
// would otherwise put a look-alike ("e" for "é") or "?" in silently.
int toPage(UINT codePage, const wchar_t* units, int length, char* bytes, int size) {
    const bool utf8 = codePage == CP_UTF8;
    BOOL usedDefault = FALSE;
    const int count =
        ::WideCharToMultiByte(codePage, utf8 ? 0 : WC_NO_BEST_FIT_CHARS, units, length, bytes, size,
                              nullptr, utf8 ? nullptr : &usedDefault);
    // The Win32 call succeeds even when it has put in the default character, so the flag is turned
    // into 0, the result of a failed call.
    return usedDefault ? 0 : count;
}

} // namespace

CodePageConverter::CodePageConverter(CodePage page) : codePage_(windowsCodePage(page)) {}

CodePageConverter::~CodePageConverter() = default;

std::optional<char32_t> CodePageConverter::decodeCharacter(std::string_view bytes) {
    if (bytes.empty()) {
        return std::nullopt;
    }
    // Bytes that make more than four units fail with a count of 0, and three or four units match
    // neither case below, so both end as no character.
    wchar_t units[4] = {};
    const int count = ::MultiByteToWideChar(codePage_, MB_ERR_INVALID_CHARS, bytes.data(),
                                            static_cast<int>(bytes.size()), units, 4);
    if (count == 1 && !isHighSurrogate(units[0]) && !isLowSurrogate(units[0])) {
        return static_cast<char32_t>(units[0]);
    }
    // D83D DE00 gives 10000 + (3D << 10) + 200 = 1F600, the reverse of appendUtf16.
    if (count == 2 && isHighSurrogate(units[0]) && isLowSurrogate(units[1])) {
        return 0x10000 + ((static_cast<char32_t>(units[0]) - 0xD800) << 10) +
               (static_cast<char32_t>(units[1]) - 0xDC00);
    }
    return std::nullopt;
}

std::optional<std::string> CodePageConverter::encodeCharacter(char32_t character) {
    std::wstring units;
    if (!appendUtf16(units, character)) {
        return std::nullopt;
    }
    // Eight bytes are more than one character needs in these pages; UTF-8 takes the most, four.
    char bytes[8] = {};
    const int count =
        toPage(codePage_, units.data(), static_cast<int>(units.size()), bytes, sizeof bytes);
    if (count <= 0) {
        return std::nullopt;
    }
    return std::string(bytes, static_cast<std::size_t>(count));
}

bool CodePageConverter::decodeCharacters(std::string_view bytes, std::u32string& characters) {
    characters.clear();
    // Answered here because the Win32 call returns 0 for a length of 0, which would read as a
    // failure below.
    if (bytes.empty()) {
        return true;
    }
    const int length = static_cast<int>(bytes.size());
    // One unit for each byte is enough: even a four-byte UTF-8 sequence makes only two units.
    std::wstring units(bytes.size(), L'\0');
    const int count = ::MultiByteToWideChar(codePage_, MB_ERR_INVALID_CHARS, bytes.data(), length,
                                            units.data(), static_cast<int>(units.size()));
    if (count <= 0) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const wchar_t unit = units[static_cast<std::size_t>(i)];
        if (isHighSurrogate(unit) && i + 1 < count &&
            isLowSurrogate(units[static_cast<std::size_t>(i) + 1])) {
            // The increment steps over the low half, so that the next round does not take it for a
            // lone surrogate.
            const wchar_t low = units[static_cast<std::size_t>(++i)];
            characters.push_back(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                                 (static_cast<char32_t>(low) - 0xDC00));
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            // Characters decoded before the lone surrogate stay in the output, so it means
            // something only after true.
            return false;
        } else {
            characters.push_back(static_cast<char32_t>(unit));
        }
    }
    return true;
}

// The code page functions convert a whole text or nothing, so a text that
// does not fit is left to the conversion a character at a time.
bool CodePageConverter::encodeCharacters(std::u32string_view characters, std::size_t maxBytes,
                                         std::string& bytes, std::size_t& taken) {
    bytes.clear();
    // Success here means the whole text, so the count is set at once; after false it says nothing
    // about progress.
    taken = characters.size();
    if (characters.empty()) {
        return true;
    }
    std::wstring units;
    for (const char32_t character : characters) {
        if (!appendUtf16(units, character)) {
            return false;
        }
    }
    const int length = static_cast<int>(units.size());
    // With no buffer and a size of 0 the call only measures, so the limit is checked before
    // anything is written.
    const int needed = toPage(codePage_, units.data(), length, nullptr, 0);
    if (needed <= 0 || static_cast<std::size_t>(needed) > maxBytes) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(needed));
    return toPage(codePage_, units.data(), length, bytes.data(), needed) == needed;
}

} // namespace tmb
