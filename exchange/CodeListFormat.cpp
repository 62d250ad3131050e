#include "CodeListFormat.h"

#include "TextLines.h"

namespace tmb {

CodeListFormat codeListFormatOf(std::span<const std::string_view> lines) {
    for (const std::string_view line : lines) {
        if (isBlankOrComment(line)) {
            continue;
        }
        const auto text = withoutBlanks(line);
        if (text == "cheat") {
            return CodeListFormat::Snes9x;
        }
        const auto equals = text.find('=');
        if (equals != std::string_view::npos && withoutBlanks(text.substr(0, equals)) == "cheats") {
            return CodeListFormat::RetroArch;
        }
        break;
    }
    return CodeListFormat::ParList;
}

} // namespace tmb
