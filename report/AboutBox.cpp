#include "AboutBox.h"

#include "BuildSettings.h"

#include <array>
#include <string_view>
#include <utility>

namespace tmb {

// Joins a fixed list of lines with CR LF into the message shown as the About box.
Message aboutMessage() {
    // Kept in a variable because lines holds only views, and a temporary would be gone before they
    // are read.
    const std::string webAddressLine = std::string(kWebAddress) + " ";
    const std::array<std::string_view, 12> lines = {
        "This program was created to extract offsets from ",
        "Zsnes CHT files.",
        "",
        "Programmed by: Quorn_Wimble",
        "CHT Format: Oskelt",
        "v1.1 Add-ins: Tarnwick",
        "",
        "Visit our site for Save State Editors, Source Code, ",
        "Tutorials & more utilities.",
        "",
        "Quorn_Wimble",
        webAddressLine,
    };
    std::string text(lines.front());
    // The break goes before each later line, so none follows the last.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        text += "\r\n";
        text += lines[i];
    }
    return {std::move(text), "About Tallowmerebrook v1.1", MessageIcon::Information};
}

} // namespace tmb
