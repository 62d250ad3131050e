#pragma once

#include <QString>
#include <QStringList>

namespace tmb {

// Turns a filter written as "description|pattern|" pairs into Qt name
// filters. A description that already ends with its pattern in parentheses is
// kept as it is; otherwise the pattern is added that way. Patterns separated
// by ';' become Qt's space-separated list.
QStringList nameFilters(const QString& filter);

// The extension of the filter's first pattern, "txt" for "Text|*.txt|"; empty
// when that pattern is not "*." and a plain extension.
QString firstExtension(const QString& filter);

} // namespace tmb
