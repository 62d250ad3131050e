#pragma once

#include "exchange/CheatEntry.h"
#include "files/FileStream.h"
#include "state/CodeSelection.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>

namespace tmb {

// The whole records of a cheat file that --codes chooses (all without it),
// read a piece at a time so that memory stays the same whatever the file's
// size. Bytes after the last whole record are left out, as the report
// leaves them out.
class CheatEntries {
public:
    CheatEntries(const std::filesystem::path& path, const std::optional<CodeSelection>& codes);

    // Opens the file and checks that it holds a whole record and every code
    // asked for; false, with the reason on standard error, when it does not.
    bool open();
    // How many codes forEach visits.
    std::size_t selectedCount() const;
    // Calls visit with each code chosen, in file order; false, after the
    // message, when the file fails part way.
    bool forEach(const std::function<void(const CheatEntry&)>& visit);

private:
    std::filesystem::path path_;
    FileStream file_;
    std::optional<CodeSelection> codes_;
    std::size_t count_ = 0;
};

} // namespace tmb
