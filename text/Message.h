#pragma once

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace tmb {

enum class MessageIcon { None, Information, Critical };

// A modal message box with an OK button. Text and title are UTF-8.
struct Message {
    std::string text;
    std::string title;
    MessageIcon icon = MessageIcon::None;

    friend bool operator==(const Message&, const Message&) = default;
};

// The program's short title: the title of every message box that names none.
inline constexpr std::string_view kAppTitle = "Wendlarn";
inline constexpr std::string_view kErrorTitle = "Error";

// A path as text for messages: UTF-8 on Windows, the name's own bytes
// elsewhere (which are UTF-8 on any usual system).
std::string pathText(const std::filesystem::path& path);

// The system's wording of a POSIX error number.
std::string systemReason(int error);

// The refusal of an output that is one of the command's own inputs, which
// writing it would destroy: what names the input ("cheat file", "save state").
std::string sameFileText(const std::filesystem::path& output, std::string_view what);

// What the window says when a command of its own ends in an exception.
Message commandErrorMessage(const std::exception& error);

// A critical "Error" box that names the path and the system's reason.
Message fileErrorMessage(const std::filesystem::path& path, std::string_view what,
                         std::string_view reason);

} // namespace tmb
