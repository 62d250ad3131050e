/*
 * Splits a filter at its bars and reads the parts as pairs, a description and then a pattern, to
 * build a list of name filters or to pick out one extension.
 */
#include "NameFilter.h"

namespace tmb {

namespace {

QString nameFilter(const QString& description, const QString& pattern) {
    const QString qtPattern =
        QString(pattern).replace(QLatin1Char(';'), QLatin1Char(' ')).trimmed();
    const QString shown = QLatin1Char('(') + qtPattern + QLatin1Char(')');
    // With "*.txt", "Text (*.txt)" is kept and "Text" becomes "Text (*.txt)".
    if (description.trimmed().endsWith(shown)) {
        return description.trimmed();
    }
    if (description.trimmed().isEmpty()) {
        return qtPattern;
    }
    return description.trimmed() + QLatin1Char(' ') + shown;
}

} // namespace

QString firstExtension(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (parts.size() < 2) {
        return {};
    }
    const QString pattern = parts[1].section(QLatin1Char(';'), 0, 0).trimmed();
    // Drops the "*."; "*.tar.gz" leaves "tar.gz", which is refused for its dot.
    const QString extension = pattern.mid(2);
    const bool plain = pattern.startsWith(QLatin1String("*.")) && !extension.isEmpty() &&
                       !extension.contains(QLatin1Char('*')) &&
                       !extension.contains(QLatin1Char('?')) &&
                       !extension.contains(QLatin1Char('.'));
    return plain ? extension : QString();
}

QStringList nameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // The closing bar of "Text|*.txt|" gives an empty third part, which has no partner and is
    // passed over.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (!parts[i + 1].trimmed().isEmpty()) {
            filters.append(nameFilter(parts[i], parts[i + 1]));
        }
    }
    return filters;
}

} // namespace tmb
