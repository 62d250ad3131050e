#include "StandardOutput.h"

#include "text/CodePage.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>
#endif

namespace tmb {

bool standardOutputIsATerminal() {
#ifdef _WIN32
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
#else
    return ::isatty(STDOUT_FILENO) != 0;
#endif
}

bool standardOutputIsUtf8() {
#ifdef _WIN32
    return ::GetConsoleOutputCP() == CP_UTF8;
#else
    // The user's locale is looked up without making it the program's, so
    // that nothing else the companion prints or reads changes with it.
    const locale_t user = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) {
        return false;
    }
    const bool utf8 = codePageNamed(::nl_langinfo_l(CODESET, user)) == CodePage::Utf8;
    ::freelocale(user);
    return utf8;
#endif
}

} // namespace tmb
