/*
 * Maps each state kind to its wording and to whether its stream is compressed; a kind added to the
 * enum needs a decision in both functions.
 */
#include "StateKind.h"

namespace tmb {

std::string_view stateKindText(StateKind kind) {
    switch (kind) {
    case StateKind::Zsnes:
        return "ZSNES save state";
    case StateKind::FreezeStream:
        return "snes9x freeze stream (an uncompressed snes9x freeze file or an older RetroArch "
               "state)";
    case StateKind::FreezeGzip:
        return "snes9x freeze file, gzip";
    case StateKind::Rastate:
        return "RetroArch state, RASTATE";
    case StateKind::RastateRzip:
        return "RetroArch state, RASTATE, compressed";
    // This kind takes the final return, so the function ends in a value on every path. With no
    // default label, compilers can still warn of a kind left out.
    case StateKind::FreezeRzip:
        break;
    }
    return "RetroArch state, compressed";
}

bool isCompressed(StateKind kind) {
    return kind == StateKind::FreezeGzip || kind == StateKind::RastateRzip ||
           kind == StateKind::FreezeRzip;
}

} // namespace tmb
