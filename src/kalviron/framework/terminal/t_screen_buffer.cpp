// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/t_screen_buffer.h"

#include <algorithm>

namespace kalviron {

// Sets the grid's dimensions and blanks every cell, clamping first so a negative size cannot
// become a huge count.
void TScreenBuffer::Resize(TPoint size) {
    size_ = {std::max(size.x, 0), std::max(size.y, 0)};
    cells_.assign(static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y),
                  TScreenCell{});
}

}  // namespace kalviron
