#pragma once

#include "MessagePresenter.h"

#include <QStringList>
#include <functional>

namespace tmb::test {

// Stands in for the message box: records each message as test::messageLine
// gives it, with the cursor the application showed at that moment.
class RecordingMessages final : public MessagePresenter {
public:
    void show(const Message& message) override;

    QStringList lines;
    // "wait" under the busy cursor, "none" without an override cursor.
    QStringList cursors;
    // Runs after recording; a test may throw from it.
    std::function<void(const Message&)> onShow;
};

} // namespace tmb::test
