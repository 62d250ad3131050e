#include "ParListReader.h"

#include "TextLines.h"

#include <string>

namespace tmb {

ImportedCodes readParList(std::span<const std::string_view> lines) {
    ImportedCodes result;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (isBlankOrComment(line)) {
            continue;
        }
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) {
            result.failure = ImportFailure{i + 1, "a line is \"code : description\" or a comment"};
            return result;
        }
        std::string error;
        auto parts = parseCode(line.substr(0, colon), error);
        if (!parts) {
            result.failure = ImportFailure{i + 1, error};
            return result;
        }
        auto description = line.substr(colon + 1);
        if (description.starts_with(' ')) {
            description.remove_prefix(1);
        }
        result.codes.push_back({std::move(*parts), std::string(description), true});
    }
    return result;
}

} // namespace tmb
