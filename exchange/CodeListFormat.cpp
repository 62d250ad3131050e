/*
 * Tells a code list's format from one line: the markup's opening word is tried first, then the key
 * before an equals sign, and what matches neither is a ParList.
 */
#include "CodeListFormat.h"

#include "TextLines.h"

namespace tmb {

namespace {

bool isRetroArchKey(std::string_view key) {
    if (key == "cheats") {
        return true;
    }
    if (!key.starts_with("cheat")) {
        return false;
    }
    key.remove_prefix(5);
    const auto digits = key.find_first_not_of("0123456789");
    // Needs a digit, then an underscore after the digits: "cheat0_address" gives 1 and passes,
    // while "cheat_x" gives 0 and "cheat12" npos, and both fail.
    return digits != 0 && digits != std::string_view::npos && key[digits] == '_';
}

} // namespace

CodeListFormat codeListFormatOf(std::string_view firstLine) {
    const auto text = withoutBlanks(firstLine);
    if (text == "cheat") {
        return CodeListFormat::Snes9x;
    }
    const auto equals = text.find('=');
    if (equals != std::string_view::npos && isRetroArchKey(withoutBlanks(text.substr(0, equals)))) {
        return CodeListFormat::RetroArch;
    }
    return CodeListFormat::ParList;
}

} // namespace tmb
