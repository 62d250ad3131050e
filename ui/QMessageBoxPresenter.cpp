#include "QMessageBoxPresenter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>

namespace tmb {

namespace {

constexpr char16_t kZeroWidthSpace = u'\u200B';

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A message that comes up while a command runs under the busy cursor shows the
// normal pointer, so the user sees the box is waiting for them.
class NormalCursorWhileShown {
public:
    NormalCursorWhileShown() : busy_(QApplication::overrideCursor() != nullptr) {
        if (busy_) {
            QApplication::setOverrideCursor(Qt::ArrowCursor);
        }
    }
    NormalCursorWhileShown(const NormalCursorWhileShown&) = delete;
    NormalCursorWhileShown& operator=(const NormalCursorWhileShown&) = delete;
    ~NormalCursorWhileShown() {
        if (busy_) {
            QApplication::restoreOverrideCursor();
        }
    }

private:
    bool busy_;
};

} // namespace

QString messageBoxText(std::string_view text) {
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

QString breakableText(const QString& text, const QFontMetrics& metrics, int widest) {
    QString result;
    result.reserve(text.size());
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && !text[end].isSpace()) {
            ++end;
        }
        const QString run = text.mid(start, end - start);
        if (metrics.horizontalAdvance(run) <= widest) {
            result += run;
        } else {
            for (qsizetype i = 0; i < run.size(); ++i) {
                result += run[i];
                // Never between the two halves of one character.
                if (i + 1 < run.size() && !run[i].isHighSurrogate()) {
                    result += QChar(kZeroWidthSpace);
                }
            }
        }
        for (start = end; start < text.size() && text[start].isSpace(); ++start) {
            result += text[start];
        }
    }
    return result;
}

void QMessageBoxPresenter::show(const Message& message) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QString::fromStdString(message.title));
    box.setTextFormat(Qt::PlainText);
    // Less than half the width of any usual screen, with room for the icon.
    const int widest = std::min(box.screen()->availableGeometry().width() / 2, 500) - 100;
    box.setText(breakableText(messageBoxText(message.text), box.fontMetrics(), widest));
    box.setIcon(boxIcon(message.icon));
    box.setStandardButtons(QMessageBox::Ok);
    const NormalCursorWhileShown cursor;
    box.exec();
}

} // namespace tmb
