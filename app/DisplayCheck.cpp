/*
 * Judges from the environment and the command line whether Qt can open a window, and words the
 * message for when it cannot. hasDisplay answers before Qt starts; startFailureText works
 * afterwards from the text Qt failed with, and tells a platform plugin that is absent from a
 * display that does not answer. Both split platform lists with entries. The helpers hand around
 * views into the text they were given, so that text has to outlive their results.
 */
#include "DisplayCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace tmb {

namespace {

// Qt platforms that draw without an X or a Wayland server.
constexpr std::array<std::string_view, 9> kPlatformsWithoutDisplay = {
    "bsdfb",      "directfb",  "eglfs",        "linuxfb", "minimal",
    "minimalegl", "offscreen", "vkkhrdisplay", "vnc",
};

// Qt matches platform names without regard to case.
bool sameName(std::string_view a, std::string_view b) {
    // Given both ends of both names, std::equal also compares lengths, so "vnc" does not match
    // "vnc2".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // tolower is undefined for negative values other than EOF, which a plain char above 127
        // may be, hence the casts.
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// One entry of the platform list, "name" or "name:options".
bool needsNoDisplay(std::string_view entry) {
    // Without a colon find gives npos, and substr then keeps the whole entry; "vnc:size=800x600"
    // is cut to "vnc".
    const std::string_view name = entry.substr(0, entry.find(':'));
    return std::any_of(kPlatformsWithoutDisplay.begin(), kPlatformsWithoutDisplay.end(),
                       [name](std::string_view known) { return sameName(name, known); });
}

// The entries of a list such as "a;b" or "a, b" that are not empty.
std::vector<std::string_view> entries(std::string_view list, std::string_view separator) {
    std::vector<std::string_view> found;
    while (!list.empty()) {
        const std::size_t end = list.find(separator);
        // A separator at the very start means an empty entry: "a;;b" gives "a", skips the empty
        // one and gives "b".
        if (end != 0) {
            found.push_back(list.substr(0, end));
        }
        // The last entry has no separator after it, so the rest is dropped whole. Adding 1 to npos
        // would wrap to 0, remove nothing and loop forever.
        list.remove_prefix(end == std::string_view::npos ? list.size() : end + separator.size());
    }
    return found;
}

// One entry is enough, as the others are fallbacks: "xcb;offscreen" counts as needing no display.
bool anyPlatformNeedsNoDisplay(std::string_view platforms) {
    const auto chosen = entries(platforms, ";");
    return std::any_of(chosen.begin(), chosen.end(), needsNoDisplay);
}

// The platforms Qt lists in the text it ends with, sorted, or nothing when
// its text lists none.
std::optional<std::vector<std::string_view>> listedPlatforms(std::string_view qtText) {
    // Has to match Qt's wording exactly; when it does not, startFailureText falls back to the text
    // about an unreachable display.
    constexpr std::string_view kListStart = "Available platform plugins are: ";
    const std::size_t start = qtText.find(kListStart);
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view list = qtText.substr(start + kListStart.size());
    // The list ends at its full stop or at the end of the line, or runs to the end of the text
    // when neither follows.
    list = list.substr(0, list.find_first_of(".\n"));
    auto names = entries(list, ", ");
    std::sort(names.begin(), names.end());
    return names;
}

// Compares names without their options, so "xcb:opt" is found when Qt lists "xcb".
bool anyPlatformListed(std::string_view platforms, const std::vector<std::string_view>& listed) {
    const auto chosen = entries(platforms, ";");
    return std::any_of(chosen.begin(), chosen.end(), [&listed](std::string_view entry) {
        const std::string_view name = entry.substr(0, entry.find(':'));
        return std::any_of(listed.begin(), listed.end(),
                           [name](std::string_view known) { return sameName(name, known); });
    });
}

// An empty list gets its own ending; otherwise {"offscreen", "xcb"} ends the text with "those it
// has are offscreen, xcb".
std::string missingPlatformText(std::string_view named,
                                const std::vector<std::string_view>& listed) {
    std::string text = "tallowmerebrook: the window could not be opened with the platform named (" +
                       std::string(named) + "): Qt has no such platform plugin";
    if (listed.empty()) {
        return text + ", and no other either\n";
    }
    text += "; those it has are ";
    for (std::size_t i = 0; i < listed.size(); ++i) {
        text += (i == 0 ? "" : ", ") + std::string(listed[i]);
    }
    return text + "\n";
}

} // namespace

bool hasDisplay(const DisplayEnvironment& environment) {
    return !environment.display.empty() || !environment.waylandDisplay.empty() ||
           anyPlatformNeedsNoDisplay(environment.platform);
}

static std::string_view variable(const char* name) {
    const char* value = std::getenv(name);
    // A string_view must not be built from null, which getenv gives for an unset variable. The
    // view points into the environment itself, so changing the variable may leave it dangling.
    return value != nullptr ? std::string_view(value) : std::string_view();
}

DisplayEnvironment currentDisplayEnvironment() {
    // The order follows the fields of DisplayEnvironment; all three have one type, so a swap would
    // still compile.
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
        // Unset variables are left out: DISPLAY=:0 with QT_QPA_PLATFORM=xcb reads "DISPLAY=:0,
        // QT_QPA_PLATFORM=xcb".
        if (!value.empty()) {
            named += (named.empty() ? "" : ", ") + std::string(name) + "=" + std::string(value);
        }
    }
    return "tallowmerebrook: the window could not be opened on the display named (" + named +
           "): it is not running or does not let this user in; run it in a desktop session, or "
           "put xvfb-run in front of the command for a virtual display\n";
}

std::string_view commandLinePlatform(int argc, const char* const* argv) {
    std::string_view platform;
    // Stops one short of the end, so an option without a value after it is ignored and argv[++i]
    // stays in range.
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform") {
            // Stepping over the value keeps it from being read as an option itself. There is no
            // early return, so a later option replaces an earlier one.
            platform = argv[++i];
        }
    }
    return platform;
}

std::string startFailureText(const DisplayEnvironment& environment,
                             std::string_view commandLinePlatform, std::string_view qtText) {
    const bool onCommandLine = !commandLinePlatform.empty();
    const std::string_view platforms = onCommandLine ? commandLinePlatform : environment.platform;
    const auto listed = listedPlatforms(qtText);
    // The plugin is blamed only when a platform was chosen, Qt gave a list and none of the choices
    // is on it. With "foo;xcb" and xcb listed, a plugin was there to try, so the display is named
    // instead.
    if (platforms.empty() || !listed || anyPlatformListed(platforms, *listed)) {
        return unreachableDisplayText(environment);
    }
    const std::string named =
        (onCommandLine ? "-platform " : "QT_QPA_PLATFORM=") + std::string(platforms);
    return missingPlatformText(named, *listed);
}

} // namespace tmb
