#pragma once

#include "SaveState.h"
#include "StateKind.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tmb {

// A state of a kind other than the signed one, read whole: at most this long
// as a file and as its uncompressed stream (a state is under 1 MiB), so that
// a small compressed bomb cannot fill memory.
inline constexpr std::size_t kMaxStateStreamSize = std::size_t{64} << 20;

// A state unwrapped into its uncompressed stream, which is the file itself
// for the uncompressed kinds: a freeze stream, or a RASTATE container whose
// MEM block holds one. Positions count in the stream.
struct UnwrappedState {
    StateKind kind = StateKind::FreezeStream;
    std::vector<char> stream;
    std::size_t workRamStart = 0;
    // The RZIP chunk size, kept for the copy.
    std::uint32_t chunkSize = 0;

    SaveState state() const { return SaveState::withWorkRamAt(stream, workRamStart); }
};

// Why a file is no state: what it is ("is not a save state", "holds a state
// of another core") and why.
struct StateRefusal {
    std::string what;
    std::string why;
};

class StateUnwrap {
public:
    // Whether the first bytes of a file (up to 9 are looked at) begin one of
    // the kinds read here.
    static bool recognises(std::span<const char> start);
    // The file's stream and work RAM, or nothing and refusal set. The bytes
    // of an uncompressed file become the stream without a copy.
    static std::optional<UnwrappedState> unwrap(std::vector<char>&& file, StateRefusal& refusal);
    static std::optional<UnwrappedState> unwrap(std::span<const char> file, StateRefusal& refusal);
    // A file of the same kind as state whose uncompressed stream is stream
    // (state's stream with its codes applied): recompressed the same way,
    // with the same RZIP chunk size.
    static std::vector<char> rewrap(const UnwrappedState& state, std::span<const char> stream);
    // The file of state's kind once workRam is written over the work RAM in
    // its stream: the stream itself when uncompressed, otherwise the stream
    // compressed again into compressed.
    static std::span<const char> withWorkRam(UnwrappedState& state, std::span<const char> workRam,
                                             std::vector<char>& compressed);
};

} // namespace tmb
