/*
 * Walks the blocks of a RASTATE container to find the core's state inside it. Each block is
 * checked against the container's end before its tag is looked at, so a returned block lies wholly
 * inside. The result is an offset and a size, and no data is copied.
 */
#include "RastateContainer.h"

#include "ByteFields.h"
#include "text/Digits.h"

#include <algorithm>
#include <cstdint>

namespace tmb {

namespace {

constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kBlockHeadSize = 8;
constexpr std::size_t kAlignment = 8;
constexpr unsigned char kVersion = 1;
constexpr std::string_view kMemTag = "MEM ";
constexpr std::string_view kEndTag = "END ";

// Bytes outside printable ASCII become '?', so that a damaged tag cannot put control characters
// into the fault text.
std::string tagText(std::span<const char> tag) {
    std::string text;
    for (const char c : tag) {
        text += c >= ' ' && c < 0x7F ? c : '?';
    }
    return text;
}

} // namespace

bool RastateContainer::begins(std::span<const char> bytes) {
    return beginsWith(bytes, kSignature);
}

std::optional<RastateContainer::Block> RastateContainer::memBlock(std::span<const char> container,
                                                                  std::string& fault) {
    // Byte 7 follows the seven letters of the signature, which are not compared here; that is left
    // to begins.
    if (container.size() < kHeaderSize || static_cast<unsigned char>(container[7]) != kVersion) {
        fault = "its RASTATE header is not version 1";
        return std::nullopt;
    }
    for (std::size_t at = kHeaderSize; at < container.size();) {
        if (container.size() - at < kBlockHeadSize) {
            fault = "it ends within a RASTATE block head at byte " + decimal(at);
            return std::nullopt;
        }
        const auto tag = container.subspan(at, 4);
        const std::uint64_t length = littleEndian(container, at + 4, 4);
        const std::size_t data = at + kBlockHeadSize;
        // Rounds up to a multiple of 8: 13 becomes 16, and 16 stays 16. The sum is done in 64
        // bits, so a length near the 32-bit maximum does not wrap.
        const std::uint64_t padded = (length + kAlignment - 1) / kAlignment * kAlignment;
        if (padded > container.size() - data) {
            fault = "its RASTATE block \"" + tagText(tag) + "\" at byte " + decimal(at) + " is " +
                    decimal(length) + " bytes long, past the end";
            return std::nullopt;
        }
        if (beginsWith(tag, kMemTag)) {
            // The size is the length without its padding.
            return Block{data, static_cast<std::size_t>(length)};
        }
        if (beginsWith(tag, kEndTag)) {
            break;
        }
        at = data + static_cast<std::size_t>(padded);
    }
    fault = "its RASTATE container has no MEM block";
    return std::nullopt;
}

} // namespace tmb
