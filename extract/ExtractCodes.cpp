#include "ExtractCodes.h"

#include "CheatFile.h"
#include "CodeRowFormat.h"
#include "text/Digits.h"

#include <algorithm>
#include <span>

namespace tmb {

namespace {

void setCount(CodeView& view, std::size_t count) {
    DigitBuffer digits{};
    view.setCountText(digitsOf(count, 10, digits));
}

} // namespace

Message emptyFileMessage() {
    return {std::string(kEmptyFileText), std::string(kErrorTitle), MessageIcon::Critical};
}

void extractCodes(const std::filesystem::path& path, CodeView& view,
                  const std::function<void()>& afterLengthTaken) {
    WholeFile file = readCheatFile(path, afterLengthTaken);
    if (file.failure) {
        view.showMessage(*file.failure);
        return;
    }
    if (file.size == 0) {
        view.showMessage(emptyFileMessage());
        return;
    }

    const std::size_t count = file.size / kRecordSize;
    setCount(view, count);
    view.clearCodes();
    std::size_t done = 0;
    for (auto& piece : file.pieces) {
        const std::size_t size = std::min(kCheatFilePieceSize, file.size - done);
        for (std::size_t at = 0; at + kRecordSize <= size; at += kRecordSize) {
            view.appendCodeRowOf(std::span<const char, kRecordSize>(piece.get() + at, kRecordSize));
        }
        done += size;
        // Each piece is freed once its rows are listed, so the file and the
        // list it fills are never held whole at once.
        piece.reset();
    }
}

} // namespace tmb
