#pragma once

#include "text/CodePage.h"

#include <string>
#include <string_view>

namespace tmb {

// A description as every text cheat file can hold it: the code page's bytes
// in UTF-8, each byte sequence the code page does not define as U+FFFD, and
// each control character (tab, line breaks, the C0 and C1 controls and
// DEL) as one space, since each format is read a line at a time.
struct ExportedDescription {
    std::string text;
    // Whether any byte had to be replaced.
    bool changed = false;
};

ExportedDescription exportedDescription(std::string_view bytes, CodePage page);
// The same into text, whose storage is kept; returns whether any byte had
// to be replaced.
bool exportDescription(std::string_view bytes, CodePage page, std::string& text);

} // namespace tmb
