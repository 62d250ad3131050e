#include "FileDialog.h"

#include "NameFilter.h"

#include <utility>

namespace tmb {

FileDialog::FileDialog(FilePrompt& prompt, QObject* parent) : QObject(parent), prompt_(prompt) {}

void FileDialog::showOpen() {
    show(FileDialogMode::Open);
}

void FileDialog::showSave() {
    show(FileDialogMode::Save);
}

void FileDialog::show(FileDialogMode mode) {
    auto chosen = prompt_.ask({mode, nameFilters(filter_), fileName_});
    if (!chosen) {
        return;
    }
    // Accepting the offered name gives that name, whatever extension the
    // system's dialog put after it.
    const QString extension = firstExtension(filter_);
    const bool offeredWithExtension =
        mode == FileDialogMode::Save && prompt_.appendsFilterExtension() && !fileName_.isEmpty() &&
        !extension.isEmpty() && *chosen == fileName_ + QLatin1Char('.') + extension;
    if (!offeredWithExtension) {
        fileName_ = std::move(*chosen);
    }
}

} // namespace tmb
