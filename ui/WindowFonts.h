#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>

namespace tmb {

// The window is laid out for Arial 8.25 point and its codes list for Courier
// New 9 point bold. Where the system lacks one of them (Wine's default
// prefix, a Linux machine without its metric aliases), the first stand-in it
// has is asked for after it: the metric twin from the Liberation fonts, then
// for the list any fixed-pitch font, so the fields stay under their captions.
// The fonts still name the family the layout is made for.
QFont windowFont();
QFont codesFont();

// Every dialog, message box and menu the program opens uses the window's
// proportional font too, whatever the desktop's default font is.
void useWindowFontEverywhere();

// The families to ask for: the wanted one, then the first of its stand-ins
// that is installed, unless the wanted one is.
QStringList familiesFor(const QString& wanted, const QStringList& standIns,
                        const std::function<bool(const QString&)>& installed);

} // namespace tmb
