#include "DisplayCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace tmb {

namespace {

// Qt platforms that draw without an X or a Wayland server.
constexpr std::array<std::string_view, 9> kPlatformsWithoutDisplay = {
    "bsdfb",      "directfb",  "eglfs",        "linuxfb", "minimal",
    "minimalegl", "offscreen", "vkkhrdisplay", "vnc",
};

// Qt matches platform names without regard to case.
bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// One entry of the platform list, "name" or "name:options".
bool needsNoDisplay(std::string_view entry) {
    const std::string_view name = entry.substr(0, entry.find(':'));
    return std::any_of(kPlatformsWithoutDisplay.begin(), kPlatformsWithoutDisplay.end(),
                       [name](std::string_view known) { return sameName(name, known); });
}

bool anyPlatformNeedsNoDisplay(std::string_view platforms) {
    while (!platforms.empty()) {
        const std::size_t end = platforms.find(';');
        if (needsNoDisplay(platforms.substr(0, end))) {
            return true;
        }
        platforms.remove_prefix(end == std::string_view::npos ? platforms.size() : end + 1);
    }
    return false;
}

} // namespace

bool hasDisplay(const DisplayEnvironment& environment) {
    return !environment.display.empty() || !environment.waylandDisplay.empty() ||
           anyPlatformNeedsNoDisplay(environment.platform);
}

static std::string_view variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

DisplayEnvironment currentDisplayEnvironment() {
    return {variable("QT_QPA_PLATFORM"), variable("DISPLAY"), variable("WAYLAND_DISPLAY")};
}

bool hasDisplay() {
#if defined(__unix__) && !defined(__APPLE__)
    return hasDisplay(currentDisplayEnvironment());
#else
    return true;
#endif
}

std::string unreachableDisplayText(const DisplayEnvironment& environment) {
    std::string named;
    for (const auto& [name, value] : {std::pair{"DISPLAY", environment.display},
                                      std::pair{"WAYLAND_DISPLAY", environment.waylandDisplay},
                                      std::pair{"QT_QPA_PLATFORM", environment.platform}}) {
        if (!value.empty()) {
            named += (named.empty() ? "" : ", ") + std::string(name) + "=" + std::string(value);
        }
    }
    return "tallowmerebrook: the window could not be opened on the display named (" + named +
           "): it is not running or does not let this user in; run it in a desktop session, or "
           "put xvfb-run in front of the command for a virtual display\n";
}

} // namespace tmb
