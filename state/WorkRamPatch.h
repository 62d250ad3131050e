#pragma once

#include "CheatCode.h"
#include "SaveState.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tmb {

// What applying the codes did. Applied and already equal compare each code
// with the state as it was before any code.
struct ApplySummary {
    std::size_t applied = 0;
    std::size_t alreadyEqual = 0;
    std::size_t outsideWorkRam = 0;
    // Positions that two or more of the codes wrote; the later code won.
    std::size_t positionsWrittenTwice = 0;

    friend bool operator==(const ApplySummary&, const ApplySummary&) = default;
};

// A copy of a state's work RAM into which codes put their values one at a
// time, as they come from the cheat file: the rest of the state need not be
// in memory, and neither need the cheat file.
class WorkRamPatch {
public:
    explicit WorkRamPatch(const SaveState& state);

    void apply(const CheatCode& code);
    // Work RAM as the codes so far have left it.
    std::span<const char> workRam() const { return workRam_; }
    const ApplySummary& summary() const { return summary_; }

private:
    const SaveState& state_;
    std::vector<char> workRam_;
    // How often each work RAM byte was written, counted up to 2.
    std::vector<std::uint8_t> writes_;
    ApplySummary summary_;
};

} // namespace tmb
