#include "CodePage.h"

#include "CodePageConverter.h"

#include <algorithm>
#include <array>
#include <memory>

namespace tmb {

namespace {

struct NamedPage {
    std::string_view name;
    CodePage page;
};

constexpr std::array<NamedPage, 4> kNamedPages = {{
    {"windows-1252", CodePage::Windows1252},
    {"cp932", CodePage::Cp932},
    {"gbk", CodePage::Gbk},
    {"utf-8", CodePage::Utf8},
}};

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

std::size_t longestCharacter(CodePage page) {
    switch (page) {
    case CodePage::Windows1252:
        return 1;
    case CodePage::Cp932:
    case CodePage::Gbk:
        return 2;
    case CodePage::Utf8:
        return 4;
    }
    return 1;
}

// Where the two systems' tables part ways, in the pages other than UTF-8:
// Windows reads windows-1252's undefined 81, 8D, 8F, 90 and 9D as the C1
// controls U+0081 and so on, and GBK's user-defined area as private-use
// characters, where iconv refuses both. Neither means anything to another
// program, so on both systems they are not characters of the page.
bool isCharacterOf(char32_t character, CodePage page) {
    if (page == CodePage::Utf8) {
        return true;
    }
    const bool c1Control = character >= 0x80 && character <= 0x9F;
    const bool privateUse = character >= 0xE000 && character <= 0xF8FF;
    return !c1Control && !privateUse;
}

struct Piece {
    std::optional<char32_t> character;
    std::size_t length = 1;
};

// The character that bytes begin with, tried one byte longer at a time;
// nothing, one byte long, when the first byte begins none.
Piece nextPiece(std::string_view bytes, CodePage page, CodePageConverter& converter) {
    const std::size_t longest = std::min(bytes.size(), longestCharacter(page));
    for (std::size_t length = 1; length <= longest; ++length) {
        const auto character = converter.decodeCharacter(bytes.substr(0, length));
        if (character && isCharacterOf(*character, page)) {
            return {character, length};
        }
    }
    return {};
}

// iconv writes some characters as look-alikes (U+00A5 as cp932's byte 5C,
// which reads back as a backslash) and drops others (the language tags);
// Windows, told not to, does neither. Only bytes that read back as the
// character count.
std::optional<std::string> bytesOf(char32_t character, CodePage page,
                                   CodePageConverter& converter) {
    if (!isCharacterOf(character, page)) {
        return std::nullopt;
    }
    auto bytes = converter.encodeCharacter(character);
    if (!bytes || converter.decodeCharacter(*bytes) != character) {
        return std::nullopt;
    }
    return bytes;
}

void appendUtf8(std::string& out, char32_t character) {
    const auto byte = [&out](char32_t value) { out.push_back(static_cast<char>(value)); };
    if (character < 0x80) {
        byte(character);
    } else if (character < 0x800) {
        byte(0xC0 | (character >> 6));
        byte(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        byte(0xE0 | (character >> 12));
        byte(0x80 | ((character >> 6) & 0x3F));
        byte(0x80 | (character & 0x3F));
    } else {
        byte(0xF0 | (character >> 18));
        byte(0x80 | ((character >> 12) & 0x3F));
        byte(0x80 | ((character >> 6) & 0x3F));
        byte(0x80 | (character & 0x3F));
    }
}

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Whether each ASCII character is its own byte in the page, both ways, so
// that an all-ASCII text needs no conversion.
bool readsAsciiUnchanged(CodePageConverter& converter) {
    for (char32_t character = 0; character < 0x80; ++character) {
        const std::string byte(1, static_cast<char>(character));
        if (converter.decodeCharacter(byte) != character ||
            converter.encodeCharacter(character) != byte) {
            return false;
        }
    }
    return true;
}

struct PageConverter {
    explicit PageConverter(CodePage page)
        : system(page), asciiUnchanged(readsAsciiUnchanged(system)) {}

    CodePageConverter system;
    bool asciiUnchanged;
};

// Opening a converter loads the system's tables for the page, which costs
// far more than a description; each thread keeps the one for each page it
// has used.
PageConverter& converterFor(CodePage page) {
    thread_local std::array<std::unique_ptr<PageConverter>, 4> converters;
    auto& converter = converters.at(static_cast<std::size_t>(page));
    if (!converter) {
        converter = std::make_unique<PageConverter>(page);
    }
    return *converter;
}

bool areCharactersOf(std::u32string_view characters, CodePage page) {
    return std::all_of(characters.begin(), characters.end(),
                       [page](char32_t character) { return isCharacterOf(character, page); });
}

// What the conversion a character at a time writes for character: its bytes,
// or "?".
std::size_t writtenLength(char32_t character, CodePage page, CodePageConverter& writer) {
    const auto bytes = bytesOf(character, page, writer);
    return bytes ? bytes->size() : 1;
}

// The whole text in one call each way and read back; nothing where that
// could differ from the conversion a character at a time: a byte that is
// not UTF-8, a character the page lacks or writes as a look-alike.
std::optional<EncodedText> encodeWhole(std::string_view utf8, CodePage page, std::size_t maxBytes) {
    thread_local std::u32string characters;
    thread_local std::u32string readBack;
    if (!converterFor(CodePage::Utf8).system.decodeCharacters(utf8, characters) ||
        !areCharactersOf(characters, page)) {
        return std::nullopt;
    }
    CodePageConverter& writer = converterFor(page).system;
    EncodedText result;
    std::size_t taken = 0;
    if (!writer.encodeCharacters(characters, maxBytes, result.bytes, taken) ||
        !writer.decodeCharacters(result.bytes, readBack) ||
        readBack != std::u32string_view(characters).substr(0, taken)) {
        return std::nullopt;
    }
    if (taken < characters.size()) {
        // A character the page lacks would be a "?" that may still fit.
        if (writtenLength(characters[taken], page, writer) <= maxBytes - result.bytes.size()) {
            return std::nullopt;
        }
        result.cut = true;
    }
    return result;
}

} // namespace

std::optional<CodePage> codePageNamed(std::string_view name) {
    for (const auto& named : kNamedPages) {
        if (equalIgnoringAsciiCase(name, named.name)) {
            return named.page;
        }
    }
    return std::nullopt;
}

std::string_view codePageName(CodePage page) {
    for (const auto& named : kNamedPages) {
        if (named.page == page) {
            return named.name;
        }
    }
    return kNamedPages.front().name;
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool readsAsciiUnchanged(CodePage page) {
    return converterFor(page).asciiUnchanged;
}

std::size_t appendDecodedText(std::string& utf8, std::string_view bytes, CodePage page) {
    PageConverter& converter = converterFor(page);
    if (converter.asciiUnchanged && isAscii(bytes)) {
        utf8 += bytes;
        return 0;
    }
    thread_local std::u32string characters;
    if (converter.system.decodeCharacters(bytes, characters) && areCharactersOf(characters, page)) {
        for (const char32_t character : characters) {
            appendUtf8(utf8, character);
        }
        return 0;
    }
    DecodedText careful = decodeTextByCharacter(bytes, page);
    utf8 += careful.utf8;
    return careful.replaced;
}

DecodedText decodeText(std::string_view bytes, CodePage page) {
    DecodedText result;
    result.replaced = appendDecodedText(result.utf8, bytes, page);
    return result;
}

EncodedText encodeText(std::string_view utf8, CodePage page, std::size_t maxBytes) {
    if (readsAsciiUnchanged(page) && readsAsciiUnchanged(CodePage::Utf8) && isAscii(utf8)) {
        return {std::string(utf8.substr(0, maxBytes)), 0, utf8.size() > maxBytes};
    }
    if (auto whole = encodeWhole(utf8, page, maxBytes)) {
        return std::move(*whole);
    }
    return encodeTextByCharacter(utf8, page, maxBytes);
}

DecodedText decodeTextByCharacter(std::string_view bytes, CodePage page) {
    CodePageConverter& converter = converterFor(page).system;
    DecodedText result;
    while (!bytes.empty()) {
        const Piece piece = nextPiece(bytes, page, converter);
        bytes.remove_prefix(piece.length);
        if (piece.character) {
            appendUtf8(result.utf8, *piece.character);
        } else {
            appendUtf8(result.utf8, kReplacementCharacter);
            ++result.replaced;
        }
    }
    return result;
}

EncodedText encodeTextByCharacter(std::string_view utf8, CodePage page, std::size_t maxBytes) {
    CodePageConverter& reader = converterFor(CodePage::Utf8).system;
    CodePageConverter& writer = converterFor(page).system;
    EncodedText result;
    while (!utf8.empty()) {
        const Piece piece = nextPiece(utf8, CodePage::Utf8, reader);
        utf8.remove_prefix(piece.length);
        std::optional<std::string> bytes;
        if (piece.character) {
            bytes = bytesOf(*piece.character, page, writer);
        }
        const std::string_view written = bytes ? std::string_view(*bytes) : std::string_view("?");
        if (written.size() > maxBytes - result.bytes.size()) {
            result.cut = true;
            break;
        }
        result.bytes += written;
        if (!bytes) {
            ++result.replaced;
        }
    }
    return result;
}

} // namespace tmb
