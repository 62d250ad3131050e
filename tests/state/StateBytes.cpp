/*
 * Makes the save states and cheat records that the tests read, and packs and unpacks them.
 * saveState and freezeStream wrap the same marked work RAM in different surroundings, rastate puts
 * a payload in a container, and the gzip and RZIP pairs go each way through zlib. Sizes and
 * positions here must agree with the constants in the header and the numbers spelled out in tests.
 */
#include "StateBytes.h"

#include "support/CheatBytes.h"
#include "support/TempDir.h"

#include <algorithm>
#include <stdexcept>
#include <vector>
#include <zlib.h>

namespace tmb::test {

namespace {

constexpr std::size_t kSignatureAndVersionSize = 26;
constexpr std::size_t kWorkRamStart = 3091;
constexpr std::size_t kWorkRamSize = 131072;

// A length up to 999999 is six decimal digits, so 12 gives "000012"; a longer one is "--" and four
// bytes, highest first, so 1048576 gives 00 10 00 00. Both forms take six characters, which keeps
// the head of a three-letter name at 11.
std::string blockHead(std::string_view name, std::size_t length) {
    std::string head(name);
    head += ':';
    if (length > 999999) {
        head += "--";
        for (int shift = 24; shift >= 0; shift -= 8) {
            head += static_cast<char>(length >> shift & 0xFF);
        }
    } else {
        const std::string digits = std::to_string(length);
        head += std::string(6 - digits.size(), '0') + digits;
    }
    return head + ':';
}

std::string block(std::string_view name, std::string_view data) {
    return blockHead(name, data.size()) + std::string(data);
}

std::string filler(std::size_t size, unsigned char high) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) {
        bytes += static_cast<char>(high | (i & 0x0F));
    }
    return bytes;
}

std::string littleEndian(std::uint64_t value, std::size_t size) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) {
        bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    }
    return bytes;
}

std::uint64_t littleEndianAt(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = size; i-- > 0;) {
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
    }
    return value;
}

std::string paddedBlock(std::string_view tag, std::string_view data) {
    std::string bytes = std::string(tag) + littleEndian(data.size(), 4) + std::string(data);
    // The length field counts the data without its padding. Five bytes get (8 - 5) % 8 = 3 zeros;
    // the outer % 8 turns 8 into 0 for data that already fits.
    bytes.resize(bytes.size() + (8 - data.size() % 8) % 8, '\0');
    return bytes;
}

std::string markedWorkRam() {
    std::string ram;
    for (std::size_t i = 0; i < kWorkRamSize; ++i) {
        ram += static_cast<char>(markedWorkRamByte(i));
    }
    return ram;
}

} // namespace

std::string freezeStream(std::size_t longBlockSize) {
    // The first line has 14 bytes, NAM 11 + 12, CPU 11 + 48, and RAM's head 11 more: 14 + 23 + 59
    // + 11 = 107, which is kFreezeWorkRamStart.
    std::string stream = "#!s9xsnp:0012\n";
    stream += block("NAM", std::string_view("C:/Game.sfc\0", 12));
    stream += block("CPU", filler(48, 0xA0));
    if (longBlockSize != 0) {
        stream += block("VRA", filler(longBlockSize, 0xB0));
    }
    stream += block("RAM", markedWorkRam());
    stream += block("SRA", filler(16, 0xD0));
    stream += block("FIL", filler(8, 0xE0));
    return stream;
}

std::string rastate(std::string_view payload) {
    // MEM's data starts after 8 bytes of signature, 16 of ACHV with its padding and 8 of MEM's own
    // tag and length: 32, which is kRastatePayloadStart.
    return "RASTATE\x01" + paddedBlock("ACHV", "abcde") + paddedBlock("MEM ", payload) +
           paddedBlock("END ", "");
}

std::string gzipped(std::string_view bytes) {
    const TempDir dir;
    const auto path = (dir / "state.gz").string();
    gzFile file = gzopen(path.c_str(), "wb");
    if (file == nullptr || gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size())) !=
                               static_cast<int>(bytes.size())) {
        throw std::runtime_error("gzwrite failed");
    }
    // Closing writes out what zlib still holds, so it must come before the file is read back.
    gzclose(file);
    return readBytes(dir / "state.gz");
}

std::string gunzipped(std::string_view file) {
    const TempDir dir;
    const auto path = dir.write("state.gz", file).string();
    gzFile in = gzopen(path.c_str(), "rb");
    if (in == nullptr) {
        throw std::runtime_error("gzopen failed");
    }
    std::string bytes;
    // On the heap: WebAssembly's stack is 64 KiB in newer emscripten.
    std::vector<char> piece(65536);
    int got = 0;
    while ((got = gzread(in, piece.data(), static_cast<unsigned>(piece.size()))) > 0) {
        bytes.append(piece.data(), static_cast<std::size_t>(got));
    }
    // gzread returns 0 at the end and a negative number on an error; gzclose then reports a file
    // that ended inside its gzip stream.
    const bool ended = got == 0 && gzclose(in) == Z_OK;
    if (!ended) {
        throw std::runtime_error("gzread failed");
    }
    return bytes;
}

std::string rzipped(std::string_view bytes, std::uint32_t chunkSize) {
    std::string file = "#RZIPv\x01#" + littleEndian(chunkSize, 4) + littleEndian(bytes.size(), 8);
    // 300000 bytes in chunks of 131072 give two full ones and a last of 37856. Empty input gives
    // the header alone.
    for (std::size_t done = 0; done < bytes.size(); done += chunkSize) {
        const auto size = static_cast<uLong>(std::min<std::size_t>(chunkSize, bytes.size() - done));
        std::string chunk(compressBound(size), '\0');
        // Goes in as the room in chunk and comes out as the compressed size, which is then stored
        // before the chunk.
        auto length = static_cast<uLongf>(chunk.size());
        if (compress2(reinterpret_cast<Bytef*>(chunk.data()), &length,
                      reinterpret_cast<const Bytef*>(bytes.data() + done), size, 6) != Z_OK) {
            throw std::runtime_error("compress2 failed");
        }
        file += littleEndian(length, 4) + chunk.substr(0, length);
    }
    return file;
}

std::string unrzipped(std::string_view file) {
    if (file.substr(0, 8) != "#RZIPv\x01#") {
        throw std::runtime_error("no RZIP header");
    }
    const auto chunkSize = littleEndianAt(file, 8, 4);
    const auto total = littleEndianAt(file, 12, 8);
    std::string bytes;
    std::size_t at = 20;
    while (bytes.size() < total) {
        const auto length = littleEndianAt(file, at, 4);
        std::string chunk(static_cast<std::size_t>(chunkSize), '\0');
        auto size = static_cast<uLongf>(chunk.size());
        if (uncompress(reinterpret_cast<Bytef*>(chunk.data()), &size,
                       reinterpret_cast<const Bytef*>(file.data() + at + 4),
                       static_cast<uLong>(length)) != Z_OK) {
            throw std::runtime_error("uncompress failed");
        }
        bytes += chunk.substr(0, size);
        at += 4 + static_cast<std::size_t>(length);
    }
    // Catches bytes left over after the last chunk, and chunks that together hold more than the
    // header's total.
    if (at != file.size() || bytes.size() != total) {
        throw std::runtime_error("RZIP sizes do not agree");
    }
    return bytes;
}

std::uint8_t markedWorkRamByte(std::size_t index) {
    // The product binds before ^, so bit 16 of the index brings in 0x5A: 0x10010 gives 0x4A and
    // 0x0010 gives 0x10, which tells the two banks apart.
    return static_cast<std::uint8_t>(index ^ (index >> 8) ^ (index >> 16) * 0x5A);
}

std::string saveState(std::size_t tailSize, std::string_view version) {
    std::string state = "ZSNES Save State File V" + std::string(version);
    // The 23 characters of signature leave 3 for the version; a shorter one is padded with spaces
    // and a longer one cut.
    state.resize(kSignatureAndVersionSize, ' ');
    for (std::size_t i = state.size(); i < kWorkRamStart; ++i) {
        state += static_cast<char>(0xC0 | (i & 0x0F));
    }
    state += markedWorkRam();
    for (std::size_t i = 0; i < tailSize; ++i) {
        state += static_cast<char>(0xE0 | (i & 0x0F));
    }
    return state;
}

std::string cheatCode(std::uint8_t value, std::uint8_t bank, std::uint16_t address,
                      std::string_view description) {
    std::string record = cheatRecord(address, description);
    record[1] = static_cast<char>(value);
    record[4] = static_cast<char>(bank);
    return record;
}

ChangedBytes changedBytes(std::string_view before, std::string_view after) {
    ChangedBytes result;
    // Stops at the end of the shorter text, so a difference in length does not show here and needs
    // its own check.
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
        if (before[i] != after[i]) {
            result[i] = static_cast<std::uint8_t>(after[i]);
        }
    }
    return result;
}

} // namespace tmb::test
