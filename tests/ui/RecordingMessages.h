#pragma once

#include "MessagePresenter.h"

#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace tmb::test {

// Stands in for the message box: records each message as test::messageLine
// gives it, with the cursor the application showed at that moment.
class RecordingMessages final : public MessagePresenter {
public:
    void show(const Message& message) override;

    std::vector<std::string> lines;
    // "wait" under the busy cursor, "none" without an override cursor.
    std::vector<QString> cursors;
    // Runs after recording; a test may throw from it.
    std::function<void(const Message&)> onShow;
};

} // namespace tmb::test
