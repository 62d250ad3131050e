#pragma once

#include <QFocusFrame>
#include <QList>
#include <QPointer>
#include <initializer_list>

namespace tmb {

// A ring round whichever of the given controls has the keyboard focus, for
// controls that show none of their own: a read-only text box has no cursor,
// and an empty list no current row.
class FocusRing final : public QFocusFrame {
    Q_OBJECT

public:
    FocusRing(std::initializer_list<QWidget*> controls, QWidget* parent);

private:
    void follow(QWidget* focused);

    // Focus moves while the window's children are deleted, these among them.
    QList<QPointer<QWidget>> controls_;
};

} // namespace tmb
