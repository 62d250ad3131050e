#pragma once

#include "FilePrompt.h"

#include <QObject>
#include <QString>

namespace tmb {

// dlgMain: the one file dialog both Browse buttons use. Each use sets the
// filter and shows it as an Open or a Save dialog; the file name it opens with
// is the one chosen last, by either button, and a cancelled dialog keeps it.
// Accepting the offered name in a Save dialog gives that very name, also
// where the system's dialog adds the filter's extension to it. It never
// touches a file: the commands act on the name afterwards.
class FileDialog final : public QObject {
    Q_OBJECT

public:
    FileDialog(FilePrompt& prompt, QObject* parent);

    // One text of "description|pattern|" pairs.
    void setFilter(const QString& filter) { filter_ = filter; }
    const QString& filter() const { return filter_; }
    const QString& fileName() const { return fileName_; }

    void showOpen();
    void showSave();

private:
    void show(FileDialogMode mode);

    FilePrompt& prompt_;
    QString filter_;
    QString fileName_;
};

} // namespace tmb
