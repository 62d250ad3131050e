#pragma once

#include <string_view>

namespace tmb {

// The kinds of save state the companion reads, each told from its content.
enum class StateKind {
    // Work RAM at byte 3091 after "ZSNES Save State File V" (SaveState.h).
    Zsnes,
    // snes9x's freeze stream as it stands: an uncompressed freeze file, or
    // a RetroArch state of its snes9x core from before the container.
    FreezeStream,
    // A snes9x freeze file as snes9x writes it, through gzip.
    FreezeGzip,
    // A RetroArch state in its RASTATE container.
    Rastate,
    // The RASTATE container in RetroArch's RZIP compression.
    RastateRzip,
    // The snes9x core's stream alone in RZIP compression.
    FreezeRzip,
};

// How the kind is named to the user, after "is a".
std::string_view stateKindText(StateKind kind);
// Whether the file holds its stream compressed, so that positions count in
// the stream once uncompressed rather than in the file.
bool isCompressed(StateKind kind);

} // namespace tmb
