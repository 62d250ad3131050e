#include "CodePageConverter.h"

#ifdef TMB_CODE_PAGE_TABLES
#include "CodePageTable.h"
#endif

#include <array>
#include <bit>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace tmb {

namespace {

const char* iconvName(CodePage page) {
    switch (page) {
    case CodePage::Windows1252:
        return "CP1252";
    case CodePage::Cp932:
        return "CP932";
    case CodePage::Gbk:
        return "GBK";
    case CodePage::Utf8:
        return "UTF-8";
    }
    return "CP1252";
}

// UTF-32LE on both sides of iconv keeps the byte order out of the result.
constexpr const char* kUnicode = "UTF-32LE";

void* openConversion(const char* to, const char* from) {
    const iconv_t cd = ::iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    }
    return cd;
}

// Converts all of input, or fails; the descriptor is left in its initial
// state either way, so that one failure does not spoil the next character.
std::optional<std::string> convertAll(void* cd, std::string_view input) {
    const auto conversion = static_cast<iconv_t>(cd);
    ::iconv(conversion, nullptr, nullptr, nullptr, nullptr);
    std::string in(input);
    std::array<char, 16> out{};
    char* inPointer = in.data();
    std::size_t inLeft = in.size();
    char* outPointer = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = ::iconv(conversion, &inPointer, &inLeft, &outPointer, &outLeft);
    const bool flushed = ::iconv(conversion, nullptr, nullptr, &outPointer, &outLeft) == 0;
    if (result == static_cast<std::size_t>(-1) || inLeft != 0 || !flushed) {
        ::iconv(conversion, nullptr, nullptr, nullptr, nullptr);
        return std::nullopt;
    }
    return std::string(out.data(), static_cast<std::size_t>(outPointer - out.data()));
}

static_assert(std::endian::native == std::endian::little,
              "the whole-text conversions read UTF-32LE as char32_t");

// What iconv made of input, as far as it went: the bytes it read and wrote,
// and the failure that stopped it (0 when it read everything). The
// descriptor is left in its initial state.
struct Conversion {
    std::size_t read = 0;
    std::size_t written = 0;
    int failure = 0;
};

Conversion convertPrefix(void* cd, std::string_view input, char* out, std::size_t outSize) {
    const auto conversion = static_cast<iconv_t>(cd);
    // iconv takes a pointer to non-const input but never writes through it.
    char* inPointer = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char* outPointer = out;
    std::size_t outLeft = outSize;
    Conversion result;
    if (::iconv(conversion, &inPointer, &inLeft, &outPointer, &outLeft) ==
        static_cast<std::size_t>(-1)) {
        result.failure = errno;
    }
    ::iconv(conversion, nullptr, nullptr, nullptr, nullptr);
    result.read = input.size() - inLeft;
    result.written = outSize - outLeft;
    return result;
}

} // namespace

CodePageConverter::CodePageConverter(CodePage page) {
#ifdef TMB_CODE_PAGE_TABLES
    table_ = CodePageTable::of(page);
    if (table_ != nullptr) {
        return;
    }
#endif
    toUnicode_ = openConversion(kUnicode, iconvName(page));
    try {
        fromUnicode_ = openConversion(iconvName(page), kUnicode);
    } catch (...) {
        ::iconv_close(static_cast<iconv_t>(toUnicode_));
        throw;
    }
}

CodePageConverter::~CodePageConverter() {
    if (table_ == nullptr) {
        ::iconv_close(static_cast<iconv_t>(toUnicode_));
        ::iconv_close(static_cast<iconv_t>(fromUnicode_));
    }
}

std::optional<char32_t> CodePageConverter::decodeCharacter(std::string_view bytes) {
#ifdef TMB_CODE_PAGE_TABLES
    if (table_ != nullptr) {
        return table_->decodeCharacter(bytes);
    }
#endif
    const auto unicode = convertAll(toUnicode_, bytes);
    if (!unicode || unicode->size() != 4) {
        return std::nullopt;
    }
    char32_t character = 0;
    for (int i = 3; i >= 0; --i) {
        character = (character << 8) | static_cast<unsigned char>((*unicode)[i]);
    }
    return character;
}

std::optional<std::string> CodePageConverter::encodeCharacter(char32_t character) {
#ifdef TMB_CODE_PAGE_TABLES
    if (table_ != nullptr) {
        return table_->encodeCharacter(character);
    }
#endif
    std::string unicode(4, '\0');
    for (std::size_t i = 0; i < 4; ++i) {
        unicode[i] = static_cast<char>((character >> (8 * i)) & 0xFF);
    }
    return convertAll(fromUnicode_, unicode);
}

bool CodePageConverter::decodeCharacters(std::string_view bytes, std::u32string& characters) {
#ifdef TMB_CODE_PAGE_TABLES
    if (table_ != nullptr) {
        return table_->decodeCharacters(bytes, characters);
    }
#endif
    // No byte of the four pages makes more than one character.
    characters.resize(bytes.size());
    const Conversion done =
        convertPrefix(toUnicode_, bytes, reinterpret_cast<char*>(characters.data()),
                      characters.size() * sizeof(char32_t));
    if (done.failure != 0) {
        return false;
    }
    characters.resize(done.written / sizeof(char32_t));
    return true;
}

bool CodePageConverter::encodeCharacters(std::u32string_view characters, std::size_t maxBytes,
                                         std::string& bytes, std::size_t& taken) {
#ifdef TMB_CODE_PAGE_TABLES
    if (table_ != nullptr) {
        return table_->encodeCharacters(characters, maxBytes, bytes, taken);
    }
#endif
    bytes.resize(maxBytes);
    const std::string_view unicode(reinterpret_cast<const char*>(characters.data()),
                                   characters.size() * sizeof(char32_t));
    // Out of room, iconv stops after the last whole character that fits.
    const Conversion done = convertPrefix(fromUnicode_, unicode, bytes.data(), maxBytes);
    if (done.failure != 0 && done.failure != E2BIG) {
        return false;
    }
    bytes.resize(done.written);
    taken = done.read / sizeof(char32_t);
    return true;
}

} // namespace tmb
