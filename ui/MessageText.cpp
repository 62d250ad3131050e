/*
 * Fits message text to a box of limited width. One function decodes it from UTF-8; the other two
 * share a walk that hands each run between spaces to a callback and copies the spaces as they are,
 * so they differ only in what they do to a run that is too wide.
 */
#include "MessageText.h"

namespace tmb {

namespace {

constexpr char16_t kZeroWidthSpace = u'\u200B';

// The text with each run without spaces replaced by what change makes of it.
template <class Change> QString changedRuns(const QString& text, Change change) {
    QString result;
    result.reserve(text.size());
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && !text[end].isSpace()) {
            ++end;
        }
        result += change(text.mid(start, end - start));
        // Leaves start at the next run or at the end of the text. Text that opens with a space
        // hands change one empty run first.
        for (start = end; start < text.size() && text[start].isSpace(); ++start) {
            result += text[start];
        }
    }
    return result;
}

QString withBreaks(const QString& run) {
    QString result;
    // Room for a break after each character; "abc" becomes five characters, as none follows the
    // last.
    result.reserve(run.size() * 2);
    for (qsizetype i = 0; i < run.size(); ++i) {
        result += run[i];
        // Never between the two halves of one character.
        if (i + 1 < run.size() && !run[i].isHighSurrogate()) {
            result += QChar(kZeroWidthSpace);
        }
    }
    return result;
}

} // namespace

QString messageBoxText(std::string_view text) {
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

QString breakableText(const QString& text, const QFontMetrics& metrics, int widest) {
    return changedRuns(text, [&](const QString& run) {
        return metrics.horizontalAdvance(run) <= widest ? run : withBreaks(run);
    });
}

QString elidedRuns(const QString& text, const QFontMetrics& metrics, int widest) {
    return changedRuns(
        text, [&](const QString& run) { return metrics.elidedText(run, Qt::ElideMiddle, widest); });
}

} // namespace tmb
