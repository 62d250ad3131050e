#pragma once

namespace tmb {

// Qt on Windows draws text with GDI, which under Wine leaves glyphs out of
// Liberation Sans, the stand-in for a missing Arial (its I and its !).
// Where Arial is missing, and the platform is not named already, Qt is told
// to draw with FreeType, which draws them whole. Called before the
// application is made; does nothing on other systems.
void drawWithFreeTypeWithoutArial();

} // namespace tmb
