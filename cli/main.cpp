#include "ApplyToState.h"
#include "CheatFileReadFailure.h"
#include "CommandLine.h"
#include "CompanionView.h"
#include "ExportCodes.h"
#include "ImportCodes.h"
#include "ShowState.h"
#include "SignalCleanup.h"
#include "StandardOutput.h"
#include "StdoutSink.h"
#include "TerminalText.h"
#include "files/Notice.h"
#include "files/SameFile.h"
#include "files/SignalDeferral.h"
#include "report/CodeReport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>

namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kUsageError = 2;

// A file or a pipe gets the report's exact bytes, formatted straight from
// the records; a terminal the same lines, row by row, in its character set
// and with their control bytes shown, not obeyed.
int writeToStandardOutput(tmb::CompanionView& view, tmb::CodePage page) {
    tmb::StdoutSink sink;
    if (tmb::standardOutputIsATerminal()) {
        view.showRowsOn(tmb::standardOutputDescriptions(page));
        tmb::writeReportLines(view, sink);
    } else {
        tmb::writeRecordLines(view, sink);
    }
    if (!sink.finish()) {
        tmb::printMessage("the report could not be written to standard output: " +
                          std::string(std::strerror(errno)));
        return kFailure;
    }
    return kSuccess;
}

int writeReport(const tmb::CommandLine& commandLine) {
    tmb::CompanionView view(commandLine.cheatFile, commandLine.output.value_or(""));
    if (!commandLine.output && tmb::isStandardOutput(commandLine.cheatFile)) {
        view.showMessage(tmb::sameFileMessage(commandLine.cheatFile));
        return kFailure;
    }
    if (!view.open()) {
        return kFailure;
    }
    if (!commandLine.output) {
        return writeToStandardOutput(view, commandLine.encoding.value_or(tmb::kDefaultCodePage));
    }
    tmb::writeCodeReport(view, view);
    return view.failed() ? kFailure : kSuccess;
}

int run(std::span<const tmb::ArgumentChar* const> arguments) {
    const auto commandLine = tmb::parseCommandLine(arguments);
    if (!commandLine.usageError.empty()) {
        std::fprintf(stderr, "tallowmerebrook-cli: %s\n\n%s",
                     tmb::escapeControlCharacters(commandLine.usageError).c_str(), tmb::kUsageText);
        return kUsageError;
    }
    if (commandLine.help) {
        std::fputs(tmb::kUsageText, stdout);
        return kSuccess;
    }
    if (commandLine.version) {
        std::fputs(tmb::versionText().c_str(), stdout);
        return kSuccess;
    }

    tmb::removeTemporaryFileOnSignal();
    tmb::setNoticeOutput(tmb::printMessage);
    tmb::failWritesPastTheFileSizeLimit();
    // Running out of memory on a huge file is a failure like any other.
    try {
        if (commandLine.showState) {
            return tmb::showState(commandLine) ? kSuccess : kFailure;
        }
        if (commandLine.applyTo) {
            return tmb::applyToState(commandLine) ? kSuccess : kFailure;
        }
        if (commandLine.exportFormat) {
            return tmb::exportCodes(commandLine) ? kSuccess : kFailure;
        }
        if (commandLine.importFrom) {
            return tmb::importCodes(commandLine) ? kSuccess : kFailure;
        }
        return writeReport(commandLine);
    } catch (const tmb::CheatFileReadFailure&) {
        // Shown already; to standard output the lines before it stand.
        return kFailure;
    } catch (const std::exception& error) {
        tmb::printMessage(dynamic_cast<const std::bad_alloc*>(&error) != nullptr
                              ? "there is not enough memory to finish"
                              : error.what());
        return kFailure;
    }
}

} // namespace

#ifdef _WIN32
// Built with -municode: wmain takes the arguments as UTF-16, whatever the
// system's code page, so that no file name is lost.
int wmain(int argc, wchar_t** argv) {
    return run({argv, static_cast<std::size_t>(argc)});
}
#else
int main(int argc, char** argv) {
    return run({argv, static_cast<std::size_t>(argc)});
}
#endif
