#pragma once

#include "FilePrompt.h"

#include <QStringList>
#include <deque>

namespace tmb::test {

// Stands in for the file dialog: gives the scripted answers in order (a name,
// or nothing for Cancel) and records each request as
// "open|<filters>|<name it opened with>" or "save|...". The answers are given
// as scripted: a Windows dialog's added extension is part of the name.
class ScriptedFilePrompt final : public FilePrompt {
public:
    std::optional<QString> ask(const FileRequest& request) override;
    bool appendsFilterExtension() const override { return appendsExtension; }

    void accept(const QString& name) { answers.push_back({true, name}); }
    void cancel() { answers.push_back({false, {}}); }

    struct Answer {
        bool accepted;
        QString name;
    };
    std::deque<Answer> answers;
    QStringList requests;
    // Stands in for Windows' own Save dialog, which adds the filter's extension.
    bool appendsExtension = false;
};

} // namespace tmb::test
