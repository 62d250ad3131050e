#pragma once

#include "faults/SaveScene.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace tmb::test {

// Where a save fault strikes, and what it keeps in force until repaired.
struct SaveFaultSite {
    std::filesystem::path root;
    std::filesystem::path outFolder;
    std::filesystem::path report;
    // Mounts and the like; released by the repair, or at the end of the test.
    std::vector<std::shared_ptr<void>> held;
};

struct SaveFaultCase {
    const char* name;
    // Breaks the next save; false when this machine cannot arrange the fault.
    std::function<bool(SaveFaultSite&)> arrange;
    std::function<void(SaveFaultSite&)> repair;
    // The system's reason, as the message gives it.
    std::string reason;
};

void PrintTo(const SaveFaultCase& c, std::ostream* os);

class SaveFaultTest : public SaveScene, public testing::WithParamInterface<SaveFaultCase> {
protected:
    void SetUp() override;

    SaveFaultSite site;
};

} // namespace tmb::test
