/*
 * Follows the application's focus changes, moving the frame to the newly focused widget if it is
 * listed and detaching it otherwise.
 */
#include "FocusRing.h"

#include <QApplication>
#include <algorithm>

namespace tmb {

FocusRing::FocusRing(std::initializer_list<QWidget*> controls, QWidget* parent)
    : QFocusFrame(parent), controls_(controls.begin(), controls.end()) {
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { follow(now); });
}

void FocusRing::follow(QWidget* focused) {
    const bool ringed = focused != nullptr &&
                        std::any_of(controls_.cbegin(), controls_.cend(),
                                    [focused](const auto& control) { return control == focused; });
    // A null widget hides the frame, which also covers the application losing the focus.
    setWidget(ringed ? focused : nullptr);
}

} // namespace tmb
