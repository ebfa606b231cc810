// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

#include "kalviron/base/counted_string.h"

namespace kalviron {

// The register image: the processor's cache configuration, and byte for byte the record of a
// register file. Each register byte is named after the configuration-register index it mirrors.
struct TKVRegs {
    String20 Signature;     // ESC ESC "KALVIRON" in a register file; the processor never sees it
    std::uint8_t CCR0 = 0;  // C0h: NC0, NC1, A20M, KEN, FLUSH, BARB, CO, SUSPEND (bit 0 up)
    std::uint8_t CCR1 = 0;  // C1h: bit 0 RPL
    std::uint8_t C5 = 0;    // C5h: region 1 start address bits 23-16
    std::uint8_t C6 = 0;    // C6h: bits 7-4 region 1 address bits 15-12, bits 3-0 size code
    std::uint8_t C8 = 0;    // region 2, as C5
    std::uint8_t C9 = 0;    // region 2, as C6
    std::uint8_t CB = 0;    // region 3, as C5
    std::uint8_t CC = 0;    // region 3, as C6
    std::uint8_t CE = 0;    // region 4, as C5
    std::uint8_t CF = 0;    // region 4, as C6
};

// Every member has byte alignment, so the record is packed as it stands.
static_assert(sizeof(TKVRegs) == 31);
static_assert(alignof(TKVRegs) == 1);
static_assert(offsetof(TKVRegs, Signature) == 0);
static_assert(offsetof(TKVRegs, CCR0) == 21);
static_assert(offsetof(TKVRegs, CCR1) == 22);
static_assert(offsetof(TKVRegs, C5) == 23);
static_assert(offsetof(TKVRegs, C6) == 24);
static_assert(offsetof(TKVRegs, C8) == 25);
static_assert(offsetof(TKVRegs, C9) == 26);
static_assert(offsetof(TKVRegs, CB) == 27);
static_assert(offsetof(TKVRegs, CC) == 28);
static_assert(offsetof(TKVRegs, CE) == 29);
static_assert(offsetof(TKVRegs, CF) == 30);

}  // namespace kalviron
