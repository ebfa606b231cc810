// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "kalviron/framework/terminal/screen_cell.h"
#include "kalviron/framework/terminal/t_point.h"

namespace kalviron {

// The whole screen as cells: what the views draw and what a terminal shows.
class TScreenBuffer {
  public:
    TScreenBuffer() = default;
    explicit TScreenBuffer(TPoint size) { Resize(size); }

    // Resizes to `size` (negative dimensions count as 0); every cell becomes a blank.
    void Resize(TPoint size);
    TPoint Size() const { return size_; }
    bool Contains(TPoint p) const { return p.x >= 0 && p.y >= 0 && p.x < size_.x && p.y < size_.y; }

    TScreenCell& At(int x, int y) { return cells_[Index(x, y)]; }
    const TScreenCell& At(int x, int y) const { return cells_[Index(x, y)]; }
    const TScreenCell* Row(int y) const { return cells_.data() + Index(0, y); }

  private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.x) +
               static_cast<std::size_t>(x);
    }
    TPoint size_{};
    std::vector<TScreenCell> cells_;
};

}  // namespace kalviron
