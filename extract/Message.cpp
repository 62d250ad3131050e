/*
 * Builds the error a user sees about a file, such as: The file "a.txt" could not be opened:
 * reason.
 */
#include "Message.h"

#include <utility>

namespace tmb {

std::string pathText(const std::filesystem::path& path) {
#ifdef _WIN32
    // Windows keeps paths as wide characters, so the UTF-8 form is copied unit by unit into a
    // plain string.
    const auto text = path.u8string();
    return std::string(text.begin(), text.end());
#else
    return path.native();
#endif
}

Message fileErrorMessage(const std::filesystem::path& path, std::string_view what,
                         std::string_view reason) {
    std::string text = "The file \"";
    text += pathText(path);
    text += "\" ";
    text += what;
    text += ": ";
    text += reason;
    return {std::move(text), std::string(kErrorTitle), MessageIcon::Critical};
}

} // namespace tmb
