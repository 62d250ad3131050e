#include "ExtractCodes.h"

#include "CheatFile.h"
#include "text/Digits.h"

#include <span>

namespace tmb {

namespace {

void setCount(CodeView& view, std::size_t count) {
    DigitBuffer digits{};
    view.setCountText(digitsOf(count, 10, digits));
}

// Pieces hold whole records but the last, whose partial record is ignored.
void appendRowsOf(std::span<const char> piece, CodeView& view) {
    for (std::size_t at = 0; at + kRecordSize <= piece.size(); at += kRecordSize) {
        view.appendCodeRowOf(piece.subspan(at).first<kRecordSize>());
    }
}

} // namespace

Message emptyFileMessage() {
    return {std::string(kEmptyFileText), std::string(kErrorTitle), MessageIcon::Critical};
}

void extractCodes(const std::filesystem::path& path, CodeView& view,
                  const std::function<void()>& afterLengthTaken) {
    CheatFile file(path);
    if (auto message = file.open()) {
        view.showMessage(*message);
        return;
    }
    if (afterLengthTaken) {
        afterLengthTaken();
    }
    if (file.size() == 0) {
        view.showMessage(emptyFileMessage());
        return;
    }
    if (auto message = file.readPiece()) {
        view.showMessage(*message);
        return;
    }

    setCount(view, static_cast<std::size_t>(file.size() / kRecordSize));
    view.clearCodes();
    while (!file.piece().empty()) {
        appendRowsOf(file.piece(), view);
        if (auto message = file.readPiece()) {
            view.showMessage(*message);
            return;
        }
    }
}

} // namespace tmb
