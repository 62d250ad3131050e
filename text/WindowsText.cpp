/*
 * Converts Windows API text to UTF-8 and fetches the system's error wording through the same
 * conversion.
 */
#include "WindowsText.h"

#include <windows.h>

namespace tmb {

namespace {

bool endsAReason(wchar_t c) {
    return c == L'.' || c == L'\u3002' || c == L'\r' || c == L'\n' || c == L' ';
}

} // namespace

std::string utf8Text(std::wstring_view text) {
    // WideCharToMultiByte reports a length of 0 as an error, so empty text never reaches it.
    if (text.empty()) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    // With no output buffer the call only returns the bytes needed; the second call fills a string
    // of that size.
    const int bytes =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, result.data(), bytes, nullptr, nullptr);
    return result;
}

std::string windowsReason(unsigned long error) {
    wchar_t* buffer = nullptr;
    // ALLOCATE_BUFFER makes the system store its own buffer's address in the pointer, hence the
    // cast and the LocalFree below.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (length == 0) {
        return "Unknown error " + std::to_string(error);
    }
    std::wstring_view text(buffer, length);
    while (!text.empty() && endsAReason(text.back())) {
        text.remove_suffix(1);
    }
    // The view points into the system's buffer, so it is converted before that is freed.
    std::string result = utf8Text(text);
    ::LocalFree(buffer);
    return result;
}

std::string lastWindowsReason() {
    // Call this straight after the failure, before another API call replaces the code.
    return windowsReason(::GetLastError());
}

} // namespace tmb
