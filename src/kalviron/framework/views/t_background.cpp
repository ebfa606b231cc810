// SPDX-License-Identifier: MIT
#include "kalviron/framework/views/t_background.h"

namespace kalviron {

// Fills the view by building one row of the pattern and writing it to each of its lines, and lets
// the right and bottom edges follow the owner's size.
TBackground::TBackground(const TRect& bounds, char pattern) : TView(bounds), Pattern(pattern) {
    GrowMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, Pattern, MapColor(1), Size.x);
    WriteLine(0, 0, Size.x, Size.y, b);
}

const TPalette* TBackground::GetPalette() const {
    static const TPalette palette("\x01");
    return &palette;
}

}  // namespace kalviron
