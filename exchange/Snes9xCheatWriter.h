#pragma once

// The snes9x markup cheat file: a "cheat" node for each code, its lines
// indented by two spaces, nodes separated by one blank line:
//
//   cheat
//     name: Infinite lives
//     code: 7e0dbe=09
//     enable
//
// "enable" only when the code is on; "  name:" alone when the description is
// empty. The markup trims a value, so a description's leading and trailing
// spaces are left out (a reader takes the value after the first colon,
// without the blanks around it). The markup also ends a value at "//", so a
// space goes between each two slashes that touch: "HP // P1" is written
// "HP / / P1", and counted as changed.

#include "CodeExport.h"

namespace tmb {

class Snes9xCheatWriter final : public CodeExport {
public:
    using CodeExport::CodeExport;

private:
    bool fit(std::string& description) const override;
    void write(std::size_t index, const CheatEntry& entry, std::string_view description,
               std::string& text) const override;
};

} // namespace tmb
