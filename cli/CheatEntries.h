#pragma once

#include "exchange/CheatEntry.h"
#include "extract/CheatFile.h"
#include "state/CodeSelection.h"

#include <cstddef>
#include <filesystem>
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
    // Calls visit with each code chosen, in file order, the same entry
    // refilled for each; false, after the message, when the file fails part
    // way.
    template <class Visit> bool forEach(Visit&& visit);

private:
    // The next piece into file_; false, after the message, when it fails.
    bool readPiece();

    std::filesystem::path path_;
    CheatFile file_;
    std::optional<CodeSelection> codes_;
    std::size_t count_ = 0;
};

template <class Visit> bool CheatEntries::forEach(Visit&& visit) {
    file_.stopAfterRecords(codes_ ? codes_->highest() : count_);
    CheatEntry entry;
    std::size_t number = 0;
    while (readPiece()) {
        const auto piece = file_.piece();
        if (piece.empty()) {
            return true;
        }
        for (std::size_t at = 0; at + kRecordSize <= piece.size(); at += kRecordSize) {
            ++number;
            if (!codes_ || codes_->contains(number)) {
                readCheatEntry(piece.subspan(at).first<kRecordSize>(), entry);
                visit(static_cast<const CheatEntry&>(entry));
            }
        }
    }
    return false;
}

} // namespace tmb
