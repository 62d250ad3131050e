#include "CompanionRun.h"

#include "support/ProgramRun.h"

namespace tmb::test {

CompanionRun runCompanion(const TempDir& dir, const std::vector<std::filesystem::path>& arguments) {
    const auto out = dir / "stdout";
    const auto err = dir / "stderr";
    const int status = runProgram(TMB_CLI_PATH, arguments, out, err);
    return {status, readBytes(out), readBytes(err)};
}

} // namespace tmb::test
