#pragma once

#include "MessagePresenter.h"

#include <QFontMetrics>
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

// The text with a break allowed after every character of each run without
// spaces wider than widest pixels, such as a long file name: Qt would
// otherwise widen the box past the screen's edge and cut the name off. The
// breaks are zero-width spaces, unseen.
QString breakableText(const QString& text, const QFontMetrics& metrics, int widest);

} // namespace tmb
