#include "GzipStream.h"

#include "text/Digits.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>
#include <zlib.h>

namespace tmb {

namespace {

// zlib's windowBits for a gzip wrapper instead of a zlib one.
constexpr int kGzipWindowBits = 16 + MAX_WBITS;
constexpr int kMemoryLevel = 8;
// The output grows by this much at a time: inflating, so that a small bomb
// is stopped at the limit rather than after it has been allocated.
constexpr std::size_t kGrowth = std::size_t{256} << 10;

unsigned char* input(std::span<const char> bytes) {
    return reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
}

std::string zlibReason(const z_stream& stream, int result) {
    return stream.msg != nullptr ? std::string(stream.msg) : "zlib error " + std::to_string(result);
}

void throwFor(int result) {
    if (result == Z_MEM_ERROR) {
        throw std::bad_alloc();
    }
    throw std::runtime_error("zlib failed with " + std::to_string(result));
}

// Runs step (inflate or deflate) into out, which grows kGrowth bytes at a
// time up to cap, until the stream ends or fails, out is full, or with room
// left the step makes no progress (no more input).
int runIntoGrowing(z_stream& stream, std::vector<char>& out, std::size_t cap,
                   int (*step)(z_stream&)) {
    int result = Z_OK;
    while (result == Z_OK && out.size() < cap) {
        const std::size_t done = out.size();
        out.resize(std::min(done + kGrowth, cap));
        stream.next_out = reinterpret_cast<unsigned char*>(out.data() + done);
        stream.avail_out = static_cast<uInt>(out.size() - done);
        result = step(stream);
        out.resize(out.size() - stream.avail_out);
        if (result == Z_BUF_ERROR && stream.avail_out == 0) {
            result = Z_OK;
        }
    }
    return result;
}

} // namespace

bool GzipStream::begins(std::span<const char> bytes) {
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1F &&
           static_cast<unsigned char>(bytes[1]) == 0x8B;
}

std::optional<std::vector<char>> GzipStream::decode(std::span<const char> bytes, std::size_t limit,
                                                    std::string& fault) {
    if (bytes.size() > std::numeric_limits<uInt>::max()) {
        fault = "it is too long for a gzip file";
        return std::nullopt;
    }
    z_stream stream{};
    if (const int result = inflateInit2(&stream, kGzipWindowBits); result != Z_OK) {
        throwFor(result);
    }
    stream.next_in = input(bytes);
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::vector<char> out;
    const int result =
        runIntoGrowing(stream, out, limit + 1, [](z_stream& s) { return inflate(&s, Z_NO_FLUSH); });
    const std::string reason = result == Z_DATA_ERROR ? zlibReason(stream, result) : "";
    const bool goesOn = stream.avail_in != 0;
    inflateEnd(&stream);
    if (result == Z_MEM_ERROR) {
        throw std::bad_alloc();
    }
    if (out.size() > limit) {
        fault = "its uncompressed stream is over " + decimal(limit >> 20) + " MiB";
    } else if (result == Z_DATA_ERROR) {
        fault = "its gzip data is damaged (" + reason + ")";
    } else if (result != Z_STREAM_END) {
        fault = "it ends before its gzip data does";
    } else if (goesOn) {
        fault = "it goes on past the end of its gzip data";
    } else {
        return out;
    }
    return std::nullopt;
}

std::vector<char> GzipStream::encode(std::span<const char> bytes) {
    z_stream stream{};
    if (const int result = deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits,
                                        kMemoryLevel, Z_DEFAULT_STRATEGY);
        result != Z_OK) {
        throwFor(result);
    }
    stream.next_in = input(bytes);
    stream.avail_in = static_cast<uInt>(bytes.size());
    // The output grows as it comes rather than to deflateBound at once, so
    // that a large stream is not held twice over.
    std::vector<char> out;
    const int result = runIntoGrowing(stream, out, std::numeric_limits<std::size_t>::max(),
                                      [](z_stream& s) { return deflate(&s, Z_FINISH); });
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        throwFor(result);
    }
    return out;
}

} // namespace tmb
