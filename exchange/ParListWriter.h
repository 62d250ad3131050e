#pragma once

// A Pro Action Replay list, one line per code: "7E0DBE09 : Infinite lives",
// the code (CodeText.h), a space, a colon, a space and the description as it
// is, leading and trailing spaces kept, or "7E0DBE09 :" when it is empty.
// A reader takes the code up to the first colon and the description after
// the colon and one space. The list cannot say that a code is off: a
// switched-off code is written like any other, as on, and counted.

#include "CodeExport.h"

namespace tmb {

class ParListWriter final : public CodeExport {
public:
    using CodeExport::CodeExport;

private:
    bool saysSwitchedOff() const override { return false; }
    void write(std::size_t index, const CheatEntry& entry, std::string_view description,
               std::string& text) const override;
};

} // namespace tmb
