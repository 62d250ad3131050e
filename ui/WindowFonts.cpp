#include "WindowFonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

namespace tmb {

namespace {

bool isInstalled(const QString& family) {
    return QFontDatabase::hasFamily(family);
}

// The system's own fixed-pitch font if it is one, else the first installed.
QString anyFixedPitchFamily() {
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // QFontInfo describes the font really in use, which may not have the pitch that was asked for.
    if (QFontInfo(fixed).fixedPitch()) {
        return QFontInfo(fixed).family();
    }
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isFixedPitch(family)) {
            return family;
        }
    }
    // familiesFor passes over an empty name.
    return {};
}

QFont fontOf(const QStringList& families, qreal points) {
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    return font;
}

} // namespace

QStringList familiesFor(const QString& wanted, const QStringList& standIns,
                        const std::function<bool(const QString&)>& installed) {
    // The wanted family stays first even when it is missing: without Courier New but with
    // Liberation Mono, the list holds both, in that order.
    QStringList families{wanted};
    if (installed(wanted)) {
        return families;
    }
    for (const QString& standIn : standIns) {
        if (!standIn.isEmpty() && installed(standIn)) {
            families.append(standIn);
            break;
        }
    }
    return families;
}

QFont windowFont() {
    static const QStringList families =
        familiesFor(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")}, isInstalled);
    QFont font = fontOf(families, 8.25);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont codesFont() {
    static const QStringList families =
        familiesFor(QStringLiteral("Courier New"),
                    {QStringLiteral("Liberation Mono"), anyFixedPitchFamily()}, isInstalled);
    QFont font = fontOf(families, 9);
    font.setBold(true);
    // The hint and the pitch guide Qt's choice when it finds none of the families.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

void useWindowFontEverywhere() {
    QApplication::setFont(windowFont());
}

} // namespace tmb
