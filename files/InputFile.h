#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tmb {

// A file opened for reading with the operating system's own calls
// (InputFilePosix.cpp, InputFileWindows.cpp), closed with the object. A call
// that fails returns the system's reason as UTF-8 text.
class InputFile {
public:
    enum class Kind { Regular, Folder, Other };

    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    // Never waits (naming a pipe cannot hang) and never keeps others from
    // reading, writing or removing the file meanwhile.
    std::optional<std::string> open(const std::filesystem::path& path);
    std::optional<std::string> inspect(Kind& kind, std::uint64_t& size) const;
    // Reads at most size bytes; got is 0 at the end of the file.
    std::optional<std::string> read(char* data, std::size_t size, std::size_t& got);

private:
    // A file descriptor on POSIX, a HANDLE on Windows; -1 means none on both.
    std::intptr_t handle_ = -1;
};

} // namespace tmb
