#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tmb {

// A file that a report is written to, with the operating system's own calls
// (OutputFilePosix.cpp, OutputFileWindows.cpp), closed with the object. A
// call that fails returns the system's reason as UTF-8 text.
class OutputFile {
public:
    enum class Kind { Missing, Regular, Folder, Other };

    // What stands at a path before a save.
    struct Target {
        Kind kind = Kind::Missing;
        // POSIX permission bits, which a replacement keeps; unused on Windows.
        unsigned permissions = 0;
    };

    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    // A path that does not exist, or whose folder does not, is Missing.
    static std::optional<std::string> inspect(const std::filesystem::path& path, Target& target);
    // Puts from in the place of to in one step, replacing any file there.
    static std::optional<std::string> replace(const std::filesystem::path& from,
                                              const std::filesystem::path& to);
    static void remove(const std::filesystem::path& path);

    // Opens an existing file that is written in place, such as a device or a
    // pipe, without waiting for a reader.
    std::optional<std::string> openInPlace(const std::filesystem::path& path);
    // Creates a new file; taken tells that the name was in use already.
    std::optional<std::string> create(const std::filesystem::path& path, bool& taken);
    void takePermissionsOf(const Target& target);
    // Writes all of bytes.
    std::optional<std::string> write(std::string_view bytes);
    // Returns once the bytes written are on the disk.
    std::optional<std::string> sync();
    // Closes the file even when it fails.
    std::optional<std::string> close();
    bool isOpen() const { return handle_ != -1; }

private:
    // A file descriptor on POSIX, a HANDLE on Windows; -1 means none on both.
    std::intptr_t handle_ = -1;
};

} // namespace tmb
