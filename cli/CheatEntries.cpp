#include "CheatEntries.h"

#include "CodeNumbers.h"
#include "TerminalText.h"
#include "extract/CheatFile.h"
#include "extract/ExtractCodes.h"
#include "text/Digits.h"

#include <algorithm>
#include <memory>

namespace tmb {

CheatEntries::CheatEntries(const std::filesystem::path& path,
                           const std::optional<CodeSelection>& codes)
    : path_(path), file_(path), codes_(codes) {}

bool CheatEntries::open() {
    if (const auto failure = file_.open()) {
        printMessage(failure->text);
        return false;
    }
    if (file_.size() == 0) {
        printMessage(kEmptyFileText);
        return false;
    }
    count_ = static_cast<std::size_t>(file_.size() / kRecordSize);
    if (count_ == 0) {
        printMessage(fileErrorMessage(path_, "holds no code",
                                      "it is " + decimal(file_.size()) +
                                          " bytes long, and a code takes " + decimal(kRecordSize))
                         .text);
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

bool CheatEntries::forEach(const std::function<void(const CheatEntry&)>& visit) {
    const std::size_t last = codes_ ? codes_->highest() : count_;
    const auto piece =
        std::make_unique_for_overwrite<char[]>(std::min(kCheatFilePieceSize, last * kRecordSize));
    for (std::size_t first = 0; first < last;) {
        const std::size_t records = std::min(kCheatFilePieceSize / kRecordSize, last - first);
        if (const auto failure = file_.read(piece.get(), records * kRecordSize)) {
            printMessage(failure->text);
            return false;
        }
        for (std::size_t i = 0; i < records; ++i) {
            if (!codes_ || codes_->contains(first + i + 1)) {
                visit(readCheatEntry(std::span<const char, kRecordSize>(
                    piece.get() + i * kRecordSize, kRecordSize)));
            }
        }
        first += records;
    }
    return true;
}

} // namespace tmb
