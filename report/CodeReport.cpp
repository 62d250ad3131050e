#include "CodeReport.h"

#include "files/SafeSave.h"
#include "files/SameFile.h"

#include <string>

namespace tmb {

namespace {

// The checks and the save around writeLines; false when it did not save.
template <typename WriteLines> bool saveReport(ReportView& view, WriteLines writeLines) {
    const auto output = view.outputPath();
    if (output.empty()) {
        view.showMessage({std::string(kNoOutputText), std::string(kAppTitle), MessageIcon::None});
        return false;
    }
    const std::filesystem::path protectedFiles[] = {view.inputPath(), view.listedPath()};
    if (isSameFileAsAny(output, protectedFiles)) {
        view.showMessage(sameFileMessage(output));
        return false;
    }

    SafeSave file(output);
    if (const auto failure = file.open()) {
        view.showMessage(fileErrorMessage(output, "could not be saved", *failure));
        return false;
    }
    try {
        writeLines(file);
    } catch (...) {
        // The cheat file failed part way, and has said so; a target that
        // could not be put back must be told of too.
        if (const auto lost = file.abandon()) {
            view.showMessage(fileErrorMessage(output, "could not be saved", *lost));
        }
        throw;
    }
    if (const auto failure = file.commit()) {
        view.showMessage(fileErrorMessage(output, "could not be saved", *failure));
        return false;
    }
    return true;
}

} // namespace

Message sameFileMessage(const std::filesystem::path& output) {
    return {sameFileText(output, "cheat file"), std::string(kErrorTitle), MessageIcon::Critical};
}

void writeCodeReport(ReportView& view) {
    if (saveReport(view, [&](ByteSink& file) { writeReportLines(view, file); }) &&
        view.rowCount() > 0) {
        view.selectRow(0);
    }
}

void writeCodeReport(ReportView& view, RecordRuns& records) {
    saveReport(view, [&](ByteSink& file) { writeRecordLines(records, file); });
}

} // namespace tmb
