// SPDX-License-Identifier: MIT
#include "kalviron/framework/views/t_menu_bar.h"

namespace kalviron {

TMenuBar::TMenuBar(const TRect& bounds) : TView(bounds) {
    GrowMode = gfGrowHiX;
}

void TMenuBar::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, ' ', MapColor(1), Size.x);
    WriteLine(0, 0, Size.x, Size.y, b);
}

const TPalette* TMenuBar::GetPalette() const {
    static const TPalette palette("\x07");
    return &palette;
}

}  // namespace kalviron
