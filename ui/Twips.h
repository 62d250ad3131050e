#pragma once

#include <QRect>

namespace tmb {

// The window's layout is given in twips; fifteen of them make one pixel at 96
// dots per inch. Rounds to the nearest pixel.
constexpr int twipsToPixels(int twips) {
    return (2 * twips + 15) / 30;
}

constexpr QRect twipsRect(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

} // namespace tmb
