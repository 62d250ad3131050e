#include "CodeList.h"

#include "CodeListFormat.h"
#include "ParListReader.h"
#include "RetroArchCheatReader.h"
#include "Snes9xCheatReader.h"
#include "TextLines.h"

namespace tmb {

namespace {

ImportedCodes readAs(CodeListFormat format, std::span<const std::string_view> lines) {
    switch (format) {
    case CodeListFormat::Snes9x:
        return readSnes9xCheatFile(lines);
    case CodeListFormat::RetroArch:
        return readRetroArchCheatFile(lines);
    case CodeListFormat::ParList:
        break;
    }
    return readParList(lines);
}

} // namespace

ImportedCodes readCodeList(std::string_view text) {
    const auto lines = textLines(text);
    ImportedCodes result = readAs(codeListFormatOf(lines), lines);
    if (!result.failure && result.codes.empty()) {
        result.failure = ImportFailure{0, "there is no code in it"};
    }
    return result;
}

} // namespace tmb
