#pragma once

#include "InputFile.h"
#include "text/Message.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace tmb {

// A cheat file read from the front in pieces of any size. Each failure comes
// as the message that explains it to the user, naming the file.
class FileStream {
public:
    explicit FileStream(std::filesystem::path path);

    // Opens the file and takes its length. Only regular files are read; a
    // missing file is never created.
    std::optional<Message> open();
    // The length taken when the file was opened.
    std::uint64_t size() const { return size_; }
    // Fills data with the next size bytes; a file that ends first is a failure.
    std::optional<Message> read(char* data, std::size_t size);
    // A failure to read the file, for the given reason.
    Message readFailure(std::string_view reason) const;

private:
    std::filesystem::path path_;
    InputFile file_;
    std::uint64_t size_ = 0;
};

} // namespace tmb
