#pragma once

// RetroArch's cheat file: the count, a blank line, then for each code, I
// from 0, three settings, the codes separated by one blank line:
//
//   cheats = 2
//
//   cheat0_desc = "Infinite lives"
//   cheat0_code = "7E0DBE09"
//   cheat0_enable = true
//
//   cheat1_desc = "Walk through walls"
//   cheat1_code = "7E00A501"
//   cheat1_enable = false
//
// A value ends at the next double quote, so each " in a description is
// written as ' (a reader takes the description between the quotes as it
// is, leading and trailing spaces included).

#include "CodeExport.h"

namespace tmb {

class RetroArchCheatWriter final : public CodeExport {
public:
    using CodeExport::CodeExport;

    void begin(std::size_t codeCount, std::string& text) override;

private:
    bool fit(std::string& description) const override;
    void write(std::size_t index, const CheatEntry& entry, std::string_view description,
               std::string& text) const override;
};

} // namespace tmb
