/*
 * Starts a program with its three standard streams sent to files, and waits for its exit status.
 * startProgram quotes the arguments into one command line, opens the streams as inheritable
 * handles and returns the process handle, which waitForProgram must then receive once, as it
 * closes it. runProgram does both in turn.
 */
#include "ProgramRun.h"

#include <stdexcept>
#include <string>
#include <windows.h>

namespace tmb::test {

namespace {

// Quotes one argument so that the C runtime's wmain gets it back unchanged:
// backslashes double only where a quote follows them.
std::wstring quoted(const std::wstring& text) {
    std::wstring result = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : text) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are held back until the next character is known. For a\"b the one backslash
        // becomes 2 * 1 + 1 = 3, the last of them escaping the quote; before other characters the
        // count stays as it was.
        result.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        result += c;
    }
    result.append(2 * backslashes, L'\\');
    return result + L"\"";
}

// Owns a file handle that a child process can inherit, and closes it on destruction; a copy would
// close it twice.
class InheritedHandle {
public:
    InheritedHandle(const std::filesystem::path& path, DWORD access, DWORD disposition) {
        SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        handle_ = ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE) {
            throw std::runtime_error("cannot open a standard stream for the program");
        }
    }
    InheritedHandle(const InheritedHandle&) = delete;
    InheritedHandle& operator=(const InheritedHandle&) = delete;
    ~InheritedHandle() { ::CloseHandle(handle_); }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

} // namespace

void* startProgram(const std::filesystem::path& program,
                   const std::vector<std::filesystem::path>& arguments,
                   const std::filesystem::path& standardOutput,
                   const std::filesystem::path& standardError) {
    // The program's own path comes first, as the child takes it for argv[0].
    std::wstring commandLine = quoted(program.native());
    for (const auto& argument : arguments) {
        commandLine += L" " + quoted(argument.native());
    }
    // These close when the function returns, by which time the child has its own inherited
    // handles.
    const InheritedHandle input(L"NUL", GENERIC_READ, OPEN_EXISTING);
    const InheritedHandle output(standardOutput, GENERIC_WRITE, CREATE_ALWAYS);
    const InheritedHandle error(standardError, GENERIC_WRITE, CREATE_ALWAYS);

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.get();
    startup.hStdOutput = output.get();
    startup.hStdError = error.get();
    PROCESS_INFORMATION process{};
    // CreateProcessW may write to the command line, hence data() of a string that is not const.
    // TRUE lets the child inherit the stream handles.
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                          nullptr, &startup, &process)) {
        return nullptr;
    }
    ::CloseHandle(process.hThread);
    return process.hProcess;
}

int waitForProgram(void* process) {
    if (process == nullptr) {
        // Passes on a failed start, so runProgram needs no check between its two calls.
        return -1;
    }
    ::WaitForSingleObject(process, INFINITE);
    DWORD status = 0;
    const bool known = ::GetExitCodeProcess(process, &status) != 0;
    ::CloseHandle(process);
    return known ? static_cast<int>(status) : -1;
}

int runProgram(const std::filesystem::path& program,
               const std::vector<std::filesystem::path>& arguments,
               const std::filesystem::path& standardOutput,
               const std::filesystem::path& standardError) {
    return waitForProgram(startProgram(program, arguments, standardOutput, standardError));
}

} // namespace tmb::test
