// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace kalviron {

// Everything the simulated chip keeps: its 256 configuration registers, CR0, the interrupt flag,
// whether the cache content is valid, and the index latched by the last write to port 22h.
struct ChipState {
    static constexpr std::uint32_t kCR0AtReset = 0x00000010;  // cache on, CD and NW clear

    std::array<std::uint8_t, 256> registers{};
    std::uint32_t cr0 = kCR0AtReset;
    bool interruptsEnabled = true;
    bool cacheValid = true;
    bool indexLatched = false;
    std::uint8_t index = 0;

    friend bool operator==(const ChipState&, const ChipState&) = default;
};

// The state file: 274 bytes, all multi-byte values little-endian.
//   0    8  "KVPROC01"
//   8    4  CR0
//  12    1  flags: bit 0 interrupts enabled, bit 1 cache valid, bit 2 an index is latched;
//           the other bits are 0
//  13    1  the latched index (0 when none is latched)
//  14  256  configuration registers 00h to FFh
// 270    4  FNV-1a hash (32 bits) of bytes 0 to 269
inline constexpr std::size_t kStateFileSize = 274;
using EncodedChipState = std::array<std::uint8_t, kStateFileSize>;

EncodedChipState EncodeChipState(const ChipState& state);

// The state, or no value with the reason in `why` when the bytes are not a state file.
std::optional<ChipState> DecodeChipState(std::span<const std::uint8_t> bytes,
                                         std::string_view* why = nullptr);

}  // namespace kalviron
