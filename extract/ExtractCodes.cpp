/*
 * Streams a cheat file into a view piece by piece, reporting failures as messages.
 */
#include "ExtractCodes.h"

#include "CheatFile.h"

namespace tmb {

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
    // The first piece is read before the view is changed, so a failure here keeps the old list.
    if (auto message = file.readPiece()) {
        view.showMessage(*message);
        return;
    }

    setCodeCount(view, static_cast<std::size_t>(file.size() / kRecordSize));
    view.clearCodes();
    while (!file.piece().empty()) {
        // A partial record at a piece's end is dropped, so pieces must break between records.
        appendCodeRowsOf(file.piece(), view);
        if (auto message = file.readPiece()) {
            view.showMessage(*message);
            return;
        }
    }
}

} // namespace tmb
