// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace kalviron {

// The configuration dialog's own commands: the four buttons that act without closing it.
inline constexpr std::uint16_t cmReadRegs = 101;
inline constexpr std::uint16_t cmWriteRegs = 102;
inline constexpr std::uint16_t cmReadFile = 103;
inline constexpr std::uint16_t cmWriteFile = 104;

}  // namespace kalviron
