#pragma once

#include "text/Message.h"

namespace tmb {

// Shows a modal message box with one OK button and returns when it is closed.
// The window shows every message through this, so tests can read them.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    virtual void show(const Message& message) = 0;
};

} // namespace tmb
