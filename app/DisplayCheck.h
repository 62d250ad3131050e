#pragma once

#include <string>
#include <string_view>

namespace tmb {

// Said instead of the toolkit's own failure when there is no display.
inline constexpr const char* kNoDisplayText =
    "tallowmerebrook: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is "
    "set); run it in a desktop session, or put xvfb-run in front of the command for a virtual "
    "display\n";

// The variables that decide where Qt opens the window; an unset variable is
// empty, as is one set to nothing.
struct DisplayEnvironment {
    std::string_view platform;       // QT_QPA_PLATFORM
    std::string_view display;        // DISPLAY
    std::string_view waylandDisplay; // WAYLAND_DISPLAY
};

// True when an X or a Wayland display is named, or when the chosen Qt platform
// (or one of its fallbacks, "a;b") needs no display at all, such as offscreen.
// Choosing xcb or wayland by hand does not make a display appear.
bool hasDisplay(const DisplayEnvironment& environment);

// False on a Linux or other X11 system where the environment above names no
// display the window could open on; true everywhere else.
bool hasDisplay();

// The environment variables above as this process has them.
DisplayEnvironment currentDisplayEnvironment();

// Said when a display is named but the window system cannot be reached
// through it: the X server is not running, say, or refuses this user. Names
// the variables that are set, so the user sees which display was tried.
std::string unreachableDisplayText(const DisplayEnvironment& environment);

// The platform named on the command line ("-platform NAME", or with two
// dashes), which Qt takes before QT_QPA_PLATFORM; the last one counts, as
// for Qt. Empty when there is none.
std::string_view commandLinePlatform(int argc, const char* const* argv);

// Said when Qt ends at its start with qtText. When none of the platforms
// chosen (on the command line, else in QT_QPA_PLATFORM) is among those that
// Qt's text lists, the cause is named with the list; otherwise the window
// system could not be reached.
std::string startFailureText(const DisplayEnvironment& environment,
                             std::string_view commandLinePlatform, std::string_view qtText);

} // namespace tmb
