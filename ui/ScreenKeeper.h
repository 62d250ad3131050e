#pragma once

#include <QObject>
#include <QWidget>

namespace tmb {

// Moves a window that grows past an edge of its screen's available area back
// inside it, as a message box does when its details are shown: Qt lets it
// grow down from where it stood. A child of the window it keeps.
class ScreenKeeper final : public QObject {
    Q_OBJECT

public:
    explicit ScreenKeeper(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keepInside();

    QWidget* window_;
    bool shown_ = false;
};

} // namespace tmb
