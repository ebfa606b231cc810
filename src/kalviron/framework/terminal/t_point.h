// SPDX-License-Identifier: MIT
#pragma once

namespace kalviron {

// A position or a size in character cells.
struct TPoint {
    int x = 0;
    int y = 0;

    friend constexpr TPoint operator+(TPoint a, TPoint b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr TPoint operator-(TPoint a, TPoint b) { return {a.x - b.x, a.y - b.y}; }
    constexpr TPoint& operator+=(TPoint o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr TPoint& operator-=(TPoint o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    friend constexpr bool operator==(TPoint, TPoint) = default;
};

}  // namespace kalviron
