/*
 * Turns a state file into an uncompressed stream with a known work RAM position, and a patched
 * stream back into a file of the same kind. unwrap settles the outer layer by the file's first
 * bytes, then findWorkRam looks inside for a container and the freeze stream. The kind and chunk
 * size recorded on the way in decide how rewrap compresses on the way out, so the UnwrappedState
 * has to be kept from reading to writing.
 */
#include "StateUnwrap.h"

#include "FreezeStream.h"
#include "GzipStream.h"
#include "RastateContainer.h"
#include "RzipStream.h"

#include <algorithm>

namespace tmb {

namespace {

constexpr std::string_view kNotAState = "is not a save state";
constexpr std::string_view kOtherCore = "holds a state of another core";

std::optional<UnwrappedState> refused(StateRefusal& refusal, std::string_view what,
                                      std::string why) {
    refusal = {std::string(what), std::move(why)};
    return std::nullopt;
}

// Finds work RAM in a stream that is a freeze stream or a RASTATE container.
std::optional<UnwrappedState> findWorkRam(UnwrappedState state, StateRefusal& refusal) {
    std::string fault;
    std::size_t payload = 0;
    // This views the stream and narrows to the MEM block when there is a container. Offsets found
    // in it then count from the block, and payload keeps the block's start to convert them back.
    std::span<const char> freeze = state.stream;
    if (RastateContainer::begins(state.stream)) {
        const auto mem = RastateContainer::memBlock(state.stream, fault);
        if (!mem) {
            return refused(refusal, kNotAState, fault);
        }
        payload = mem->start;
        freeze = freeze.subspan(mem->start, mem->size);
        // A readable MEM block with other contents is reported as another core's state, not as a
        // damaged file.
        if (!FreezeStream::begins(freeze)) {
            return refused(refusal, kOtherCore, "its MEM block does not begin with \"#!s9xsnp:\"");
        }
    } else if (!FreezeStream::begins(freeze)) {
        return refused(refusal, kOtherCore,
                       "its uncompressed stream begins with neither \"RASTATE\" nor \"#!s9xsnp:\"");
    }
    const auto start = FreezeStream::workRamStart(freeze, fault);
    if (!start) {
        return refused(refusal, kNotAState, fault);
    }
    // A block starting at 16 with work RAM 1000 bytes into it gives 1016; without a container
    // payload is 0.
    state.workRamStart = payload + *start;
    return state;
}

} // namespace

bool StateUnwrap::recognises(std::span<const char> start) {
    return GzipStream::begins(start) || RzipStream::begins(start) ||
           RastateContainer::begins(start) || FreezeStream::begins(start);
}

std::optional<UnwrappedState> StateUnwrap::unwrap(std::span<const char> file,
                                                  StateRefusal& refusal) {
    // A span does not own its bytes, so they are copied for the overload that takes over a vector.
    return unwrap(std::vector<char>(file.begin(), file.end()), refusal);
}

std::optional<UnwrappedState> StateUnwrap::unwrap(std::vector<char>&& file, StateRefusal& refusal) {
    std::string fault;
    UnwrappedState state;
    if (GzipStream::begins(file)) {
        auto stream = GzipStream::decode(file, kMaxStateStreamSize, fault);
        if (!stream) {
            return refused(refusal, kNotAState, fault);
        }
        // Gzip is accepted only around a bare freeze stream. A RASTATE container inside gzip has
        // to be refused here, because findWorkRam would go on to read it and no StateKind stands
        // for that pairing.
        if (!FreezeStream::begins(*stream)) {
            return refused(refusal, kNotAState, "its gzip data does not begin with \"#!s9xsnp:\"");
        }
        state.kind = StateKind::FreezeGzip;
        state.stream = std::move(*stream);
    } else if (RzipStream::begins(file)) {
        auto content = RzipStream::decode(file, kMaxStateStreamSize, fault);
        if (!content) {
            return refused(refusal, kNotAState, fault);
        }
        // The kind must be read before the bytes are moved away below. FreezeRzip is provisional
        // until findWorkRam has looked at how the stream begins.
        state.kind = RastateContainer::begins(content->bytes) ? StateKind::RastateRzip
                                                              : StateKind::FreezeRzip;
        state.stream = std::move(content->bytes);
        state.chunkSize = content->chunkSize;
    } else {
        // Whatever no earlier test claimed is provisionally a freeze stream, and findWorkRam
        // refuses it if it does not begin like one. The kind is again settled before the move
        // empties file.
        state.kind = RastateContainer::begins(file) ? StateKind::Rastate : StateKind::FreezeStream;
        state.stream = std::move(file);
    }
    return findWorkRam(std::move(state), refusal);
}

std::vector<char> StateUnwrap::rewrap(const UnwrappedState& state, std::span<const char> stream) {
    switch (state.kind) {
    case StateKind::FreezeGzip:
        return GzipStream::encode(stream);
    case StateKind::RastateRzip:
    case StateKind::FreezeRzip:
        return RzipStream::encode(stream, state.chunkSize);
    case StateKind::Zsnes:
    case StateKind::FreezeStream:
    case StateKind::Rastate:
        break;
    }
    return {stream.begin(), stream.end()};
}

// The returned span views either state.stream or compressed, so it holds only while that vector
// lives unchanged. workRam has to fit into the stream from workRamStart on, since std::copy checks
// no bounds. For an uncompressed kind compressed is left untouched.
std::span<const char> StateUnwrap::withWorkRam(UnwrappedState& state, std::span<const char> workRam,
                                               std::vector<char>& compressed) {
    // The stream is patched where it is, as the state is copied once only.
    std::copy(workRam.begin(), workRam.end(),
              state.stream.begin() + static_cast<std::ptrdiff_t>(state.workRamStart));
    if (!isCompressed(state.kind)) {
        return state.stream;
    }
    compressed = rewrap(state, state.stream);
    return compressed;
}

} // namespace tmb
