#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QWidget>

namespace tmb {

// Centres a window's frame on the available part of its screen. Before the
// window is shown its frame is only its client area; the window manager adds
// the title bar and borders later. When the frame then grows while the window
// still stands where it was put, it is centred again with its whole frame;
// once the user has moved it, it stays where they put it. A child of the
// window it centres.
class FrameCentrer final : public QObject {
    Q_OBJECT

public:
    explicit FrameCentrer(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void centre();

    QWidget* window_;
    QSize centredFrame_;
    QPoint placedAt_;
};

} // namespace tmb
