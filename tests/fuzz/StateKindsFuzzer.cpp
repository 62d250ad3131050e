// Feeds any bytes to the reader of snes9x's and RetroArch's states (gzip,
// RZIP, RASTATE, the freeze stream). Checks what must hold for every input:
// bytes the reader refuses say why; bytes it reads hold work RAM whole in
// their stream, and re-written with no code applied and read again give the
// same kind, the same stream and work RAM at the same place.

#include "Require.h"
#include "state/StateUnwrap.h"
#include "state/WorkRamPosition.h"

#include <cstdint>
#include <span>

namespace tmb::test {
namespace {

void fuzzOne(std::span<const char> bytes) {
    StateRefusal refusal;
    const auto state = StateUnwrap::unwrap(bytes, refusal);
    if (!state) {
        require(!refusal.what.empty() && !refusal.why.empty(), "a refused state says why");
        return;
    }
    require(StateUnwrap::recognises(bytes), "only a recognised kind is read");
    require(state->stream.size() <= kMaxStateStreamSize, "the stream stays within the limit");
    require(state->workRamStart + kWorkRamSize <= state->stream.size(), "work RAM lies whole");
    const auto file = StateUnwrap::rewrap(*state, state->stream);
    const auto again = StateUnwrap::unwrap(file, refusal);
    require(again.has_value(), "a re-written state is read again");
    require(again->kind == state->kind, "the kind stays");
    require(again->stream == state->stream, "the stream comes back byte for byte");
    require(again->workRamStart == state->workRamStart, "work RAM stays where it was");
    require(again->chunkSize == state->chunkSize, "the chunk size stays");
}

} // namespace
} // namespace tmb::test

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tmb::test::fuzzOne({reinterpret_cast<const char*>(data), size});
    return 0;
}
