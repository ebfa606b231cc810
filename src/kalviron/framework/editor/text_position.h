// SPDX-License-Identifier: MIT
#pragma once

#include <compare>
#include <cstddef>

namespace kalviron {

// A place in a text: a line (from 0) and a byte offset in it, at a character boundary.
struct TTextPos {
    std::size_t Line = 0;
    std::size_t Byte = 0;
    friend constexpr auto operator<=>(const TTextPos&, const TTextPos&) = default;
};

}  // namespace kalviron
