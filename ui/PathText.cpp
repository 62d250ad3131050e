/*
 * Converts a QString to a path, through wide characters on Windows and QFile's file name encoding
 * elsewhere.
 */
#include "PathText.h"

#include <QFile>

namespace tmb {

std::filesystem::path toPath(const QString& text) {
#ifdef _WIN32
    return std::filesystem::path(text.toStdWString());
#else
    const QByteArray bytes = QFile::encodeName(text);
    return std::filesystem::path(
        std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
#endif
}

} // namespace tmb
