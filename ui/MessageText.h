#pragma once

#include <QFontMetrics>
#include <QString>
#include <string_view>

namespace tmb {

// A message's text as the box shows it: the program's CR LF line ends become
// the line feeds Qt breaks lines at, so no font is left to draw the CR.
QString messageBoxText(std::string_view text);

// The text with a break allowed after every character of each run without
// spaces wider than widest pixels, such as a long file name: Qt would
// otherwise widen the box past the screen's edge and cut the name off. The
// breaks are zero-width spaces, unseen.
QString breakableText(const QString& text, const QFontMetrics& metrics, int widest);

// The text with each run without spaces wider than widest pixels cut to that
// width in its middle, where an ellipsis stands for what is left out: a file
// name keeps its folder's start and its own name.
QString elidedRuns(const QString& text, const QFontMetrics& metrics, int widest);

} // namespace tmb
