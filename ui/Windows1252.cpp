/*
 * Decodes each byte to one character, so the string is sized beforehand and the loop overwrites
 * every uninitialized place.
 */
#include "Windows1252.h"

namespace tmb {

QString decodeWindows1252(std::string_view bytes) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        *out++ = QChar(windows1252Char(static_cast<unsigned char>(byte)));
    }
    return text;
}

} // namespace tmb
