/*
 * Finds where work RAM lies in a freeze stream without copying the stream. The first line is
 * checked, then the walk goes from block head to block head, each length giving the place of the
 * next head. It stops at the first RAM block, or at the first fault, which it describes with its
 * byte offset.
 */
#include "FreezeStream.h"

#include "ByteFields.h"
#include "WorkRamPosition.h"
#include "text/Digits.h"

#include <algorithm>
#include <cstdint>

namespace tmb {

namespace {

// The 9-byte signature, four version digits and the line feed: 14 bytes.
constexpr std::size_t kFirstLineSize = FreezeStream::kSignature.size() + 5;
constexpr std::size_t kHeadSize = 11;
constexpr std::size_t kDigitCount = 6;
constexpr std::string_view kWorkRamName = "RAM";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Printable ASCII other than the space and the colon, which ends the name.
bool isNameByte(char c) {
    return c > ' ' && c < 0x7F && c != ':';
}

// The block length a head gives, or nothing when the bytes are no head.
std::optional<std::uint64_t> blockLength(std::span<const char> head) {
    // head must hold all 11 bytes, since fixed positions up to 10 are read unchecked.
    if (!std::all_of(head.begin(), head.begin() + 3, isNameByte) || head[3] != ':' ||
        head[10] != ':') {
        return std::nullopt;
    }
    std::uint64_t length = 0;
    if (head[4] == '-') {
        if (head[5] != '-') {
            return std::nullopt;
        }
        // Big-endian, so the bytes 00 02 00 00 give 131072. The cast keeps bytes from 0x80 up from
        // being sign-extended into the higher bits.
        for (std::size_t i = 6; i < 10; ++i) {
            length = length << 8 | static_cast<unsigned char>(head[i]);
        }
        return length;
    }
    const auto digits = head.subspan(4, kDigitCount);
    if (!std::all_of(digits.begin(), digits.end(), isDigit)) {
        return std::nullopt;
    }
    for (const char digit : digits) {
        length = length * 10 + static_cast<std::uint64_t>(digit - '0');
    }
    return length;
}

bool hasFirstLine(std::span<const char> stream) {
    if (stream.size() < kFirstLineSize || !FreezeStream::begins(stream)) {
        return false;
    }
    const auto version = stream.subspan(FreezeStream::kSignature.size(), 4);
    return std::all_of(version.begin(), version.end(), isDigit) &&
           stream[kFirstLineSize - 1] == '\n';
}

} // namespace

bool FreezeStream::begins(std::span<const char> bytes) {
    return beginsWith(bytes, kSignature);
}

std::optional<std::size_t> FreezeStream::workRamStart(std::span<const char> stream,
                                                      std::string& fault) {
    if (!hasFirstLine(stream)) {
        fault = "its freeze stream does not begin with \"#!s9xsnp:\", four digits and a line feed";
        return std::nullopt;
    }
    // The blocks after RAM need not be read: a frontend may pad the stream.
    for (std::size_t at = kFirstLineSize; at < stream.size();) {
        if (stream.size() - at < kHeadSize) {
            fault = "its freeze stream ends within a block head at byte " + decimal(at);
            return std::nullopt;
        }
        const auto head = stream.subspan(at, kHeadSize);
        const auto length = blockLength(head);
        if (!length) {
            fault = "its freeze stream has no block head at byte " + decimal(at);
            return std::nullopt;
        }
        const std::string name(head.begin(), head.begin() + 3);
        const std::size_t data = at + kHeadSize;
        // The head was found to fit, so data is at most the stream's size and the subtraction
        // cannot wrap; adding length to data could, where size_t has 32 bits.
        if (*length > stream.size() - data) {
            fault = "its " + name + " block at byte " + decimal(at) + " is " + decimal(*length) +
                    " bytes long, past the end";
            return std::nullopt;
        }
        if (name == kWorkRamName) {
            // A RAM block of the wrong size ends the search; no later block of that name is tried.
            if (*length != kWorkRamSize) {
                fault = "its RAM block is " + decimal(*length) + " bytes long, and work RAM is " +
                        decimal(kWorkRamSize);
                return std::nullopt;
            }
            return data;
        }
        // Moves on by at least the 11 bytes of the head, so even blocks of length 0 bring the loop
        // to its end.
        at = data + static_cast<std::size_t>(*length);
    }
    fault = "its freeze stream has no RAM block";
    return std::nullopt;
}

} // namespace tmb
