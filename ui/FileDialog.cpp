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
    if (auto chosen = prompt_.ask({mode, nameFilters(filter_), fileName_})) {
        fileName_ = std::move(*chosen);
    }
}

} // namespace tmb
