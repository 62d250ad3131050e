#include "CommandLine.h"
#include "CompanionView.h"
#include "StdoutSink.h"
#include "extract/ExtractCodes.h"
#include "report/CodeReport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kUsageError = 2;

int writeToStandardOutput(tmb::CompanionView& view) {
    tmb::StdoutSink sink;
    tmb::writeReportLines(view, sink);
    if (!sink.finish()) {
        std::fprintf(
            stderr, "tallowmerebrook-cli: the report could not be written to standard output: %s\n",
            std::strerror(errno));
        return kFailure;
    }
    return kSuccess;
}

} // namespace

int main(int argc, char** argv) {
    const auto commandLine = tmb::parseCommandLine({argv, static_cast<std::size_t>(argc)});
    if (!commandLine.usageError.empty()) {
        std::fprintf(stderr, "tallowmerebrook-cli: %s\n\n%s", commandLine.usageError.c_str(),
                     tmb::kUsageText);
        return kUsageError;
    }
    if (commandLine.help) {
        std::fputs(tmb::kUsageText, stdout);
        return kSuccess;
    }

    tmb::CompanionView view(commandLine.cheatFile, commandLine.report.value_or(""));
    tmb::extractCodes(commandLine.cheatFile, view);
    if (view.failed()) {
        return kFailure;
    }
    if (!commandLine.report) {
        return writeToStandardOutput(view);
    }
    tmb::writeCodeReport(view);
    return view.failed() ? kFailure : kSuccess;
}
