/*
 * Makes Qt draw with FreeType on a Windows system without Arial by setting QT_QPA_PLATFORM for
 * this process; elsewhere the function is empty.
 */
#include "FontEngine.h"

#ifdef _WIN32
#include <QByteArray>
#include <QtGlobal>
#include <windows.h>

namespace tmb {

namespace {

int CALLBACK noteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    // Zero ends the enumeration, as one match is enough.
    return 0;
}

bool hasFamily(const wchar_t* family) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // Copies at most LF_FACESIZE - 1 characters, so the zeroed structure keeps its terminator.
    wcsncpy(wanted.lfFaceName, family, LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, noteFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

} // namespace

void drawWithFreeTypeWithoutArial() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !hasFamily(L"Arial")) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("windows:fontengine=freetype"));
    }
}

} // namespace tmb

#else

namespace tmb {

void drawWithFreeTypeWithoutArial() {}

} // namespace tmb

#endif
