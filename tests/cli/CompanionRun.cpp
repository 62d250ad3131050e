/*
 * Runs the built program with its output streams sent to two files in the test's folder, and reads
 * them back.
 */
#include "CompanionRun.h"

#include "support/ProgramRun.h"

namespace tmb::test {

CompanionRun runCompanion(const TempDir& dir, const std::vector<std::filesystem::path>& arguments) {
    const auto out = dir / "stdout";
    const auto err = dir / "stderr";
    const int status = runProgram(TMB_CLI_PATH, arguments, out, err);
    return {status, readBytes(out), readBytes(err)};
}

std::vector<std::string> inputsIn(const TempDir& dir) {
    auto names = dir.list();
    // Those files appear with the first run, so leaving them out keeps listings before and after
    // it comparable.
    std::erase_if(names,
                  [](const std::string& name) { return name == "stdout" || name == "stderr"; });
    return names;
}

} // namespace tmb::test
