// SPDX-License-Identifier: MIT
#include "kalviron/shell/t_static_text_status.h"

namespace kalviron {

namespace {

constexpr char NewPaletteColors[] = "\x02";

}  // namespace

const TPalette* TStaticTextStatus::GetPalette() const {
    static const TPalette NewPalette(NewPaletteColors);
    return &NewPalette;
}

}  // namespace kalviron
