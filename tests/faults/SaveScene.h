#pragma once

#include "faults/ExtractScene.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tmb::test {

// The first codes were saved to out/game.txt, then the cheat file was changed
// and its second codes listed: the moment at which a failed save must lose
// neither the earlier report nor the cheat file.
class SaveScene : public ExtractScene {
protected:
    void SetUp() override;

    std::filesystem::path outFolder() const { return dir / "out"; }
    std::filesystem::path report() const { return dir / "out" / "game.txt"; }
};

} // namespace tmb::test
