#pragma once

#include "FilePrompt.h"

#include <QFileDialog>

namespace tmb {

// Asks through a modal QFileDialog over the active window: the platform's own
// dialog where it has one, unless the options say otherwise.
class QFileDialogPrompt final : public FilePrompt {
public:
    explicit QFileDialogPrompt(QFileDialog::Options options = {});

    std::optional<QString> ask(const FileRequest& request) override;
    bool appendsFilterExtension() const override;

private:
    QFileDialog::Options options_;
};

} // namespace tmb
