// write_code_page_tables OUTPUT: writes OUTPUT, a C++ source with cp932 and
// gbk as this machine's iconv (glibc's) converts them through
// CodePageConverter, a character at a time, in both directions:
// CodePageTable's data. Built and run on the build machine, also for the
// web build, whose own converter differs.

#include "text/CodePageConverter.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// These must match the constants in CodePageTable.cpp, which finds its entries with the same index
// formula.
constexpr unsigned kFirstLead = 0x80;
constexpr unsigned kFirstTrail = 0x40;
constexpr unsigned kTrails = 0x100 - kFirstTrail;
constexpr char32_t kLastScalar = 0x10FFFF;

// main catches this, prints the text and returns 1.
void fail(const std::string& text) {
    throw std::runtime_error(text);
}

void writeNumbers(std::ofstream& out, const char* type, const char* name,
                  const std::vector<std::uint32_t>& values) {
    out << "const " << type << ' ' << name << "[] = {";
    for (std::size_t i = 0; i < values.size(); ++i) {
        out << (i % 16 == 0 ? "\n    " : " ") << values[i] << ',';
    }
    out << "\n};\n";
}

// name is the page's in the tables' names.
void writePage(std::ofstream& out, tmb::CodePage page, const std::string& name) {
    // The converter has to be built without TMB_CODE_PAGE_TABLES here, or it would read the very
    // tables this program writes.
    tmb::CodePageConverter converter(page);
    const std::uint32_t none = 0xFFFFFFFF;
    std::vector<std::uint32_t> singles(256, none);
    for (unsigned byte = 0; byte < 256; ++byte) {
        // A lead byte alone does not decode, so its entry keeps the mark for none.
        if (const auto character = converter.decodeCharacter(std::string(1, char(byte)))) {
            singles[byte] = *character;
        }
    }
    std::vector<std::uint32_t> doubles((0x100 - kFirstLead) * kTrails, 0);
    for (unsigned lead = kFirstLead; lead < 0x100; ++lead) {
        // Trails are tried from 0, not from 40, so that a pair below the table's range is reported
        // instead of lost.
        for (unsigned trail = 0; trail < 0x100; ++trail) {
            const auto character = converter.decodeCharacter(std::string{char(lead), char(trail)});
            // Two bytes that are a character each decode to two characters, which decodeCharacter
            // refuses, so they are passed over here.
            if (!character) {
                continue;
            }
            // The reader depends on each of these: trails start at 40, a byte that is a character
            // alone never leads a pair, 0 is free to mark an empty entry, and a character fits in
            // 16 bits.
            if (trail < kFirstTrail || singles[lead] != none || *character == 0 ||
                *character > 0xFFFF) {
                fail(name + ": a two-byte character lies outside the table");
            }
            doubles[(lead - kFirstLead) * kTrails + (trail - kFirstTrail)] = *character;
        }
    }
    // The bytes each character gets by the rule the reader applies to the
    // decoding tables (the first byte, or else the first two bytes, that
    // decode to it), so that only the characters iconv encodes otherwise
    // are written.
    std::map<char32_t, std::uint32_t> derived;
    // emplace leaves an existing entry alone, so the order decides: single bytes first, then pairs
    // by lead and trail. The constructor of CodePageTable arrives at the same choice by a stable
    // sort, and a change to one rule needs the same change in the other.
    for (unsigned byte = 0; byte < 256; ++byte) {
        if (singles[byte] != none) {
            derived.emplace(singles[byte], (1u << 16) | byte);
        }
    }
    for (unsigned lead = kFirstLead; lead < 0x100; ++lead) {
        for (unsigned trail = kFirstTrail; trail < 0x100; ++trail) {
            if (const auto character =
                    doubles[(lead - kFirstLead) * kTrails + (trail - kFirstTrail)]) {
                derived.emplace(character, (2u << 16) | (lead << 8) | trail);
            }
        }
    }
    std::vector<std::uint32_t> exceptionCharacters;
    std::vector<std::uint32_t> exceptionBytes;
    // Going upwards leaves exceptionCharacters ascending, as the reader's binary search needs.
    for (char32_t character = 0; character <= kLastScalar; ++character) {
        if (character >= 0xD800 && character <= 0xDFFF) {
            continue;
        }
        const auto bytes = converter.encodeCharacter(character);
        std::uint32_t value = none;
        if (bytes) {
            // Some characters (variation selectors) convert to no bytes at all.
            if (bytes->size() > 2 ||
                (bytes->size() == 2 && static_cast<unsigned char>((*bytes)[0]) < kFirstLead)) {
                fail(name + ": the bytes of U+" + std::to_string(character) +
                     " lie outside the table");
            }
            // The bytes 82 A0 become 2 << 16 | 82 << 8 | A0 = 282A0. An empty result becomes 0,
            // which stays distinct from the mark for none.
            value = static_cast<std::uint32_t>(bytes->size()) << 16;
            for (std::size_t i = 0; i < bytes->size(); ++i) {
                value |= static_cast<std::uint32_t>(static_cast<unsigned char>((*bytes)[i]))
                         << (8 * (bytes->size() - 1 - i));
            }
        }
        const auto rule = derived.find(character);
        // An exception is a character that encodes to other bytes than the rule gives, one that
        // encodes though no bytes decode to it, or one that does not encode though some do.
        if (value != (rule == derived.end() ? none : rule->second)) {
            exceptionCharacters.push_back(character);
            exceptionBytes.push_back(value);
        }
    }
    const std::string prefix = std::string("k") + name;
    writeNumbers(out, "char32_t", (prefix + "Singles").c_str(), singles);
    writeNumbers(out, "std::uint16_t", (prefix + "Doubles").c_str(), doubles);
    writeNumbers(out, "char32_t", (prefix + "ExceptionCharacters").c_str(), exceptionCharacters);
    writeNumbers(out, "std::uint32_t", (prefix + "ExceptionBytes").c_str(), exceptionBytes);
    // The table closes the unnamed namespace first, because CodePageTable.h declares it extern and
    // other sources must be able to link to it; the arrays stay private. The namespace is opened
    // again for the next page, and main closes the last one.
    out << "} // namespace\n\nconst CodePageTableData k" << name << "Table{" << prefix
        << "Singles, " << prefix << "Doubles, " << prefix << "ExceptionCharacters, " << prefix
        << "ExceptionBytes, " << exceptionCharacters.size() << "};\n\nnamespace {\n\n";
}

} // namespace

int main(int argc, char** argv) {
    // Wrong usage returns 2, a failed run 1, so a build can tell them apart.
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_code_page_tables OUTPUT\n");
        return 2;
    }
    try {
        std::ofstream out(argv[1], std::ios::binary);
        out << "// Written by write_code_page_tables from this machine's iconv.\n\n"
               "#include \"text/CodePageTable.h\"\n\n"
               "namespace tmb {\n\nnamespace {\n\n";
        writePage(out, tmb::CodePage::Cp932, "Cp932");
        writePage(out, tmb::CodePage::Gbk, "Gbk");
        out << "} // namespace\n\n} // namespace tmb\n";
        // Closing writes out what is still buffered, so the check has to come after it. It also
        // catches a file that could not be opened, since writes to a failed stream do nothing.
        out.close();
        if (!out) {
            fail(std::string(argv[1]) + " could not be written");
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "write_code_page_tables: %s\n", error.what());
        return 1;
    }
    return 0;
}
