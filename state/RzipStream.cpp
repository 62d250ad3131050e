/*
 * Reads and writes RZIP streams, in which the data is cut into chunks that are each compressed by
 * zlib on their own. Decoding takes the chunk size and the total from the header, then inflates
 * chunk after chunk straight into its place in one buffer of the total size. Each chunk must give
 * exactly its share, and the file must end with the last one. Encoding writes the same layout, and
 * the chunk size is returned with the decoded bytes so that a caller can pass it back.
 */
#include "RzipStream.h"

#include "ByteFields.h"
#include "text/Digits.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string_view>
#include <zlib.h>

namespace tmb {

namespace {

constexpr std::string_view kSignature = "#RZIPv";
constexpr std::size_t kHeaderSize = 20;
constexpr std::size_t kChunkHeadSize = 4;
constexpr unsigned char kVersion = 1;

void appendLittleEndian(std::vector<char>& out, std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
    }
}

// Loops count chunks from 0, fault texts from 1.
std::string chunkFault(std::size_t chunk, std::string_view what) {
    return "its RZIP chunk " + decimal(chunk + 1) + " " + std::string(what);
}

} // namespace

bool RzipStream::begins(std::span<const char> bytes) {
    return beginsWith(bytes, kSignature);
}

std::optional<RzipStream::Content> RzipStream::decode(std::span<const char> bytes,
                                                      std::size_t limit, std::string& fault) {
    if (bytes.size() < kHeaderSize) {
        fault = "it ends within its RZIP header";
        return std::nullopt;
    }
    if (static_cast<unsigned char>(bytes[6]) != kVersion || bytes[7] != '#') {
        fault = "its RZIP header is not version 1";
        return std::nullopt;
    }
    const auto chunkSize = static_cast<std::uint32_t>(littleEndian(bytes, 8, 4));
    const std::uint64_t total = littleEndian(bytes, 12, 8);
    // Checked before the buffer is allocated, because total comes straight from the file.
    if (total > limit) {
        fault = "its uncompressed stream would be " + decimal(total) + " bytes, over " +
                decimal(limit >> 20) + " MiB";
        return std::nullopt;
    }
    // With a chunk size of 0 each share would be 0 bytes and done would never reach total. An
    // empty stream has no chunks, so there it does no harm.
    if (chunkSize == 0 && total != 0) {
        fault = "its RZIP chunk size is 0";
        return std::nullopt;
    }
    Content content{std::vector<char>(static_cast<std::size_t>(total)), chunkSize};
    std::size_t at = kHeaderSize;
    std::size_t done = 0;
    for (std::size_t chunk = 0; done < total; ++chunk) {
        // at never passes the end of bytes, so this subtraction and the one below cannot wrap.
        if (bytes.size() - at < kChunkHeadSize) {
            fault = chunkFault(chunk, "is missing: the file ends first");
            return std::nullopt;
        }
        const std::uint64_t length = littleEndian(bytes, at, kChunkHeadSize);
        at += kChunkHeadSize;
        if (length > bytes.size() - at) {
            fault = chunkFault(chunk, "is " + decimal(length) + " bytes long, past the file's end");
            return std::nullopt;
        }
        // All chunks but the last are full: a total of 300000 in chunks of 131072 gives 131072,
        // 131072 and 37856.
        const std::size_t expected = std::min<std::uint64_t>(chunkSize, total - done);
        // Goes in as the room for output and comes back as the number of bytes written.
        auto outSize = static_cast<uLongf>(expected);
        const int result = uncompress(reinterpret_cast<Bytef*>(content.bytes.data() + done),
                                      &outSize, reinterpret_cast<const Bytef*>(bytes.data() + at),
                                      static_cast<uLong>(length));
        if (result == Z_MEM_ERROR) {
            throw std::bad_alloc();
        }
        // zlib ran out of room with the whole share filled, so the chunk holds more than it
        // should. This must come before the general test, which would call it damaged.
        if (result == Z_BUF_ERROR && outSize == expected) {
            fault = chunkFault(chunk, "inflates to more than " + decimal(expected) + " bytes");
            return std::nullopt;
        }
        if (result != Z_OK) {
            fault = chunkFault(chunk, "is damaged");
            return std::nullopt;
        }
        if (outSize != expected) {
            fault = chunkFault(chunk, "inflates to " + decimal(outSize) + " bytes, not " +
                                          decimal(expected));
            return std::nullopt;
        }
        at += static_cast<std::size_t>(length);
        done += expected;
    }
    if (at != bytes.size()) {
        fault = "it goes on past its last RZIP chunk";
        return std::nullopt;
    }
    return content;
}

std::vector<char> RzipStream::encode(std::span<const char> bytes, std::uint32_t chunkSize) {
    // A zero chunk size would keep the loop below from advancing; with no bytes the loop does not
    // run and the stream is just its header.
    if (chunkSize == 0 && !bytes.empty()) {
        throw std::invalid_argument("an RZIP stream needs a chunk size");
    }
    std::vector<char> out(kSignature.begin(), kSignature.end());
    out.push_back(static_cast<char>(kVersion));
    out.push_back('#');
    appendLittleEndian(out, chunkSize, 4);
    appendLittleEndian(out, bytes.size(), 8);
    for (std::size_t done = 0; done < bytes.size();) {
        const std::size_t size = std::min<std::size_t>(chunkSize, bytes.size() - done);
        const std::size_t head = out.size();
        // The worst case for this chunk, since the compressed size is not known yet; compress2
        // replaces it with the real one.
        auto length = compressBound(static_cast<uLong>(size));
        out.resize(head + kChunkHeadSize + length);
        const int result = compress2(reinterpret_cast<Bytef*>(out.data() + head + kChunkHeadSize),
                                     &length, reinterpret_cast<const Bytef*>(bytes.data() + done),
                                     static_cast<uLong>(size), Z_DEFAULT_COMPRESSION);
        if (result == Z_MEM_ERROR) {
            throw std::bad_alloc();
        }
        if (result != Z_OK) {
            throw std::runtime_error("zlib failed with " + std::to_string(result));
        }
        // Cuts off the unused room, so that the next chunk's head follows this one's data
        // directly.
        out.resize(head + kChunkHeadSize + length);
        for (std::size_t i = 0; i < kChunkHeadSize; ++i) {
            // The length goes in front of data already written, so it is stored by index instead
            // of being appended; 300 becomes 2C 01 00 00.
            out[head + i] = static_cast<char>(length >> (8 * i) & 0xFF);
        }
        done += size;
    }
    return out;
}

} // namespace tmb
