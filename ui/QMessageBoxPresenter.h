#pragma once

#include "MessagePresenter.h"
#include "MessageText.h"

namespace tmb {

// Shows messages in a QMessageBox over the active window.
class QMessageBoxPresenter final : public MessagePresenter {
public:
    void show(const Message& message) override;
};

} // namespace tmb
