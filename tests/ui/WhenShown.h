#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

namespace tmb::test {

// Calls answer with the modal dialog of type Dialog as soon as it is shown.
template <class Dialog> void whenShown(std::function<void(Dialog&)> answer) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer = std::move(answer)] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            poll->stop();
            answer(*dialog);
        }
    });
    poll->start(10);
}

} // namespace tmb::test
