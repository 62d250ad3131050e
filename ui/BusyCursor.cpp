/*
 * Pushes the wait cursor onto Qt's override stack, then pops it.
 */
#include "BusyCursor.h"

#include <QApplication>

namespace tmb {

BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
}

} // namespace tmb
