#pragma once

#include <QPushButton>

namespace tmb {

// A button of frmMain. Enter and keypad Enter press it while it has the
// focus, as on Windows; it is never a default button, so Enter elsewhere in
// the window presses nothing.
class CommandButton final : public QPushButton {
    Q_OBJECT

public:
    CommandButton(const QString& caption, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace tmb
