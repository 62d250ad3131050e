#pragma once

namespace tmb {

// Said instead of the toolkit's own failure when there is no display.
inline constexpr const char* kNoDisplayText =
    "tallowmerebrook: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is "
    "set); run it in a desktop session, or put xvfb-run in front of the command for a virtual "
    "display\n";

// False on a Linux or other X11 system where neither an X nor a Wayland display
// is named and no Qt platform is chosen by hand; true everywhere else.
bool hasDisplay();

} // namespace tmb
