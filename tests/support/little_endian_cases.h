// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

namespace kalviron::little_endian_cases {

// Words and their bytes in every fixed layout here, low byte first: each reader and writer of
// such a layout (the base's words, the streams, the dialog's data records, the chip's state file)
// passes the same table.
struct Word16 {
    std::uint16_t value;
    std::array<std::uint8_t, 2> bytes;
};
struct Word32 {
    std::uint32_t value;
    std::array<std::uint8_t, 4> bytes;
};

inline constexpr Word16 kWords16[] = {
    {0x0000, {0x00, 0x00}}, {0x00FF, {0xFF, 0x00}}, {0x1234, {0x34, 0x12}},
    {0x8000, {0x00, 0x80}}, {0xFFFF, {0xFF, 0xFF}},
};
inline constexpr Word32 kWords32[] = {
    {0x00000000, {0x00, 0x00, 0x00, 0x00}}, {0x12345678, {0x78, 0x56, 0x34, 0x12}},
    {0x80000001, {0x01, 0x00, 0x00, 0x80}}, {0x60000011, {0x11, 0x00, 0x00, 0x60}},
    {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF}},
};

}  // namespace kalviron::little_endian_cases
