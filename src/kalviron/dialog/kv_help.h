// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace kalviron {

// The help contexts of the program: the topics of KALVIRON.HLP
// (src/kalviron/dialog/kalviron_help.txt). 0 is also the framework's "no context", so a view
// without one of its own shows hcIndex.
inline constexpr std::uint16_t hcIndex = 0;
inline constexpr std::uint16_t hcWhat = 1;
inline constexpr std::uint16_t hcKeyboard = 2;
inline constexpr std::uint16_t hcRegsIndex = 3;
inline constexpr std::uint16_t hcAccess = 4;
inline constexpr std::uint16_t hcCCR0 = 5;
inline constexpr std::uint16_t hcCCR1 = 6;
inline constexpr std::uint16_t hcNCR1 = 7;
inline constexpr std::uint16_t hcNCR2 = 8;
inline constexpr std::uint16_t hcNCR3 = 9;
inline constexpr std::uint16_t hcNCR4 = 10;

}  // namespace kalviron
