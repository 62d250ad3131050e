/*
 * Opens a cheat file, counts its whole records and reads its pieces for the forEach template. A
 * successful open has to come first, as it sets the count that selectedCount and forEach work
 * from. Failures are printed here, so a caller only has to pass the false on.
 */
#include "CheatEntries.h"

#include "CodeNumbers.h"
#include "TerminalText.h"
#include "extract/ExtractCodes.h"
#include "text/Digits.h"

namespace tmb {

CheatEntries::CheatEntries(const std::filesystem::path& path,
                           const std::optional<CodeSelection>& codes)
    : path_(path), file_(path), codes_(codes) {}

bool CheatEntries::open() {
    if (const auto failure = file_.openToStream()) {
        printMessage(failure->text);
        return false;
    }
    if (file_.size() == 0) {
        printMessage(kEmptyFileText);
        return false;
    }
    // The division drops a partial record at the end; a file shorter than one record gives 0 and
    // is refused below.
    count_ = static_cast<std::size_t>(file_.size() / kRecordSize);
    if (count_ == 0) {
        printMessage(noWholeRecordText(path_, file_.size()));
        return false;
    }
    return codesWithinFile(path_, codes_, count_);
}

std::size_t CheatEntries::selectedCount() const {
    if (!codes_) {
        return count_;
    }
    std::size_t selected = 0;
    for (std::size_t number = 1; number <= count_; ++number) {
        selected += codes_->contains(number) ? 1 : 0;
    }
    return selected;
}

bool CheatEntries::readPiece() {
    if (const auto failure = file_.readPiece()) {
        printMessage(failure->text);
        return false;
    }
    return true;
}

} // namespace tmb
