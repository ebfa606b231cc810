// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>

#include "kalviron/framework/terminal/t_point.h"

namespace kalviron {

// A rectangle (left, top, right, bottom); right and bottom are exclusive. Coordinates are relative
// to the owner of the view that uses it.
struct TRect {
    TPoint a;  // top-left, inclusive
    TPoint b;  // bottom-right, exclusive

    constexpr TRect() = default;
    constexpr TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
    constexpr TRect(TPoint topLeft, TPoint bottomRight) : a(topLeft), b(bottomRight) {}

    constexpr void Move(int dx, int dy) {
        a.x += dx;
        a.y += dy;
        b.x += dx;
        b.y += dy;
    }
    constexpr void Grow(int dx, int dy) {
        a.x -= dx;
        a.y -= dy;
        b.x += dx;
        b.y += dy;
    }
    // Becomes the overlap with r (empty when they do not overlap).
    constexpr void Intersect(const TRect& r) {
        a.x = std::max(a.x, r.a.x);
        a.y = std::max(a.y, r.a.y);
        b.x = std::min(b.x, r.b.x);
        b.y = std::min(b.y, r.b.y);
    }
    // Becomes the smallest rectangle holding both.
    constexpr void Union(const TRect& r) {
        a.x = std::min(a.x, r.a.x);
        a.y = std::min(a.y, r.a.y);
        b.x = std::max(b.x, r.b.x);
        b.y = std::max(b.y, r.b.y);
    }
    constexpr bool Contains(TPoint p) const {
        return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y;
    }
    constexpr bool Empty() const { return a.x >= b.x || a.y >= b.y; }
    constexpr int Width() const { return b.x - a.x; }
    constexpr int Height() const { return b.y - a.y; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

}  // namespace kalviron
