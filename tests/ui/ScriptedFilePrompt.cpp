/*
 * Logs the request first, then takes the next scripted answer off the front of the queue, so even
 * an unscripted request is on record.
 */
#include "ScriptedFilePrompt.h"

#include <QTest>

namespace tmb::test {

std::optional<QString> ScriptedFilePrompt::ask(const FileRequest& request) {
    const QString mode =
        request.mode == FileDialogMode::Open ? QStringLiteral("open") : QStringLiteral("save");
    requests.append(mode + QLatin1Char('|') + request.nameFilters.join(QStringLiteral(";;")) +
                    QLatin1Char('|') + request.fileName);
    if (answers.empty()) {
        // qFail marks the test as failed but returns, so the caller still needs an answer and gets
        // the same one as for Cancel.
        QTest::qFail("the file dialog was shown more often than scripted", __FILE__, __LINE__);
        return std::nullopt;
    }
    const Answer answer = answers.front();
    answers.pop_front();
    if (!answer.accepted) {
        return std::nullopt;
    }
    return answer.name;
}

} // namespace tmb::test
