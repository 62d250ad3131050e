#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tmb {

// The folder a replacement is made in, held open while the save runs
// (OutputFolderPosix.cpp, OutputFolderWindows.cpp). Its files are named
// relative to it, so that only the folder's own path has to fit the
// system's limit on a path's length, and each call finds the same folder.
// A call that fails returns the system's reason as UTF-8 text.
class OutputFolder {
public:
    OutputFolder() = default;
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;
    ~OutputFolder();

    std::optional<std::string> open(const std::filesystem::path& folder);
    // Puts the file named from in the place of to in one step.
    std::optional<std::string> replace(const std::filesystem::path& from,
                                       const std::filesystem::path& to) const;
    void remove(const std::filesystem::path& name) const;
    // Makes a rename in the folder survive a power cut.
    std::optional<std::string> sync() const;
    // True where the folder takes new files but lets none be renamed over or
    // removed (append-only).
    bool refusesRemoval() const;
    // False where the folder can be written but not read: a file left in it
    // could not be found again by listing it.
    bool readable() const { return readable_; }

    const std::filesystem::path& path() const { return path_; }
    // A file descriptor on POSIX; -1 when closed, and always on Windows,
    // whose calls take the whole path.
    std::intptr_t handle() const { return handle_; }

private:
    std::filesystem::path path_;
    std::intptr_t handle_ = -1;
    // False where the folder can be written but not read, so that only a
    // path to it could be opened.
    bool readable_ = true;
};

} // namespace tmb
