// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace kalviron {

// One character cell: a code page 437 character and a PC text attribute
// (foreground in the low four bits, background in the high four).
struct TScreenCell {
    std::uint8_t Char = ' ';
    std::uint8_t Attr = 0x07;
    friend constexpr bool operator==(TScreenCell, TScreenCell) = default;
};
static_assert(sizeof(TScreenCell) == 2);

}  // namespace kalviron
