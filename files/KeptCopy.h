#pragma once

#include "OutputFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tmb {

// The old contents of a file that a save writes into in place, kept
// in a copy that only its owner may open, "<name>~earlier-<hex>" beside it
// (or in the temporary folder, when its own folder takes no new files or
// cannot be read), until the new contents are on the disk, and put back if
// writing fails. The copy gets that name only once it is whole. A save
// that was cut short leaves the copy for the user; the next save of the
// same file removes it. A copy that cannot be removed after a good save is
// reported on standard error.
class KeptCopy {
public:
    KeptCopy() = default;
    KeptCopy(const KeptCopy&) = delete;
    KeptCopy& operator=(const KeptCopy&) = delete;

    // Copies what file holds, from its start, to a new file; on failure the
    // reason names what refused, and nothing is left behind.
    std::optional<std::string> make(OutputFile& file, const std::filesystem::path& destination);
    // Writes the kept contents back into file and syncs it; the copy is
    // removed once that worked, and kept otherwise.
    std::optional<std::string> restoreInto(OutputFile& file);
    // Removes the copies of the same file that earlier saves, cut short,
    // left beside it or in the temporary folder; this one stays. Only for a
    // save that holds the file's lock, so that no other save's copy is
    // still in use.
    void removeLeftovers() const;
    void discard();
    const std::filesystem::path& path() const { return path_; }

private:
    // refusal tells why the copy could not be created, where it could not.
    std::optional<std::string> makeIn(const std::filesystem::path& folder, OutputFile& file,
                                      OutputFile::Refusal& refusal);

    std::filesystem::path destination_;
    std::uint64_t identity_ = 0;
    // The copy's folder, held open, and its name there.
    std::unique_ptr<OutputFolder> folder_;
    std::filesystem::path name_;
    // Open from its making to its end, so that putting it back needs no
    // second open.
    OutputFile copy_;
    std::filesystem::path path_;
};

// Copies every byte from's read gives into to.
std::optional<std::string> copyBytes(OutputFile& from, OutputFile& to);

} // namespace tmb
