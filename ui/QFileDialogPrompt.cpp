#include "QFileDialogPrompt.h"

#include <QApplication>
#include <QDir>

namespace tmb {

QFileDialogPrompt::QFileDialogPrompt(QFileDialog::Options options) : options_(options) {}

std::optional<QString> QFileDialogPrompt::ask(const FileRequest& request) {
    const bool open = request.mode == FileDialogMode::Open;
    QFileDialog dialog(QApplication::activeWindow(),
                       open ? QObject::tr("Open") : QObject::tr("Save As"));
    // Any name is taken as typed: Extract Codes reports a missing cheat file
    // with the system's reason, and accepting the cheat file's own name for
    // the output only gives it the .txt ending, so nothing needs confirming.
    dialog.setOptions(options_ | QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(request.nameFilters);
    if (!request.fileName.isEmpty()) {
        dialog.selectFile(request.fileName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    // Qt names files with forward slashes everywhere; the text boxes show the
    // system's own separators, as its users read and type paths.
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

// Qt's own dialog takes the name as given; Windows' own gives it the first
// filter's extension.
bool QFileDialogPrompt::appendsFilterExtension() const {
#ifdef _WIN32
    return !options_.testFlag(QFileDialog::DontUseNativeDialog);
#else
    return false;
#endif
}

} // namespace tmb
