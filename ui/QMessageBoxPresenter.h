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

// A message's text as the box shows it: the program's CR LF line ends become
// the line feeds Qt breaks lines at, so no font is left to draw the CR.
QString messageBoxText(std::string_view text);

} // namespace tmb
