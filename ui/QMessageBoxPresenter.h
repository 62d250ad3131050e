#pragma once

#include "MessagePresenter.h"

#include <QString>
#include <string_view>

namespace tmb {

// Shows messages in a QMessageBox over the active window.
class QMessageBoxPresenter final : public MessagePresenter {
public:
    void show(const Message& message) override;
};

// A message's text as the box shows it: CR LF line ends become plain line
// breaks, which a Qt label would otherwise draw as an extra blank.
QString messageBoxText(std::string_view text);

} // namespace tmb
