/*
 * Builds the UTF-8 wording of error boxes and refusals. The two functions that quote a file both
 * take its name from pathText, so a path reads the same in each, and the two that return a Message
 * both give it the error title and the critical icon.
 */
#include "Message.h"

#include <new>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include "WindowsText.h"
#endif

namespace tmb {

std::string pathText(const std::filesystem::path& path) {
#ifdef _WIN32
    // The native string is wide on Windows and narrow elsewhere, so only this branch has to
    // convert.
    return utf8Text(path.native());
#else
    return path.native();
#endif
}

std::string systemReason(int error) {
    return std::generic_category().message(error);
}

std::string sameFileText(const std::filesystem::path& output, std::string_view what) {
    return "The output file \"" + pathText(output) + "\" is the " + std::string(what) +
           " itself; choose another output file.";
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

Message commandErrorMessage(const std::exception& error) {
    // The cast looks through the base reference at the thrown object's real type, so classes
    // derived from bad_alloc get this sentence too.
    std::string text = dynamic_cast<const std::bad_alloc*>(&error) != nullptr
                           ? "There is not enough memory to finish this command."
                           : std::string("This command could not finish: ") + error.what();
    return {std::move(text), std::string(kErrorTitle), MessageIcon::Critical};
}

} // namespace tmb
