// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "kalviron/registers/kv_regs.h"

namespace kalviron {

// What the bits and bytes of the register image mean: facts of the processor, shared by every
// program that shows or edits the registers.

// One of the ten configuration registers, in the order every access takes them.
struct KVRegister {
    std::uint8_t index;  // the configuration-register index, C0h ... CFh
    std::string_view name;
    std::uint8_t TKVRegs::*field;
};

inline constexpr std::array<KVRegister, 10> kKVRegisterMap = {{
    {0xC0, "CCR0", &TKVRegs::CCR0},
    {0xC1, "CCR1", &TKVRegs::CCR1},
    {0xC5, "C5", &TKVRegs::C5},
    {0xC6, "C6", &TKVRegs::C6},
    {0xC8, "C8", &TKVRegs::C8},
    {0xC9, "C9", &TKVRegs::C9},
    {0xCB, "CB", &TKVRegs::CB},
    {0xCC, "CC", &TKVRegs::CC},
    {0xCE, "CE", &TKVRegs::CE},
    {0xCF, "CF", &TKVRegs::CF},
}};

// One named bit of CCR0 or CCR1.
struct KVBit {
    std::string_view name;
    std::uint8_t TKVRegs::*field;
    std::uint8_t position;
};

// The nine named bits, CCR0 bit 0 first and RPL (CCR1 bit 0) last.
inline constexpr std::array<KVBit, 9> kKVBits = {{
    {"NC0", &TKVRegs::CCR0, 0},
    {"NC1", &TKVRegs::CCR0, 1},
    {"A20M", &TKVRegs::CCR0, 2},
    {"KEN", &TKVRegs::CCR0, 3},
    {"FLUSH", &TKVRegs::CCR0, 4},
    {"BARB", &TKVRegs::CCR0, 5},
    {"CO", &TKVRegs::CCR0, 6},
    {"SUSPEND", &TKVRegs::CCR0, 7},
    {"RPL", &TKVRegs::CCR1, 0},
}};

// Bits 1 to 7 of CCR1 have no name; the configuration dialog does not keep them.
inline constexpr std::uint8_t kCCR1UnnamedBits = 0xFE;

constexpr bool BitValue(const TKVRegs& regs, const KVBit& bit) {
    return ((regs.*bit.field >> bit.position) & 1) != 0;
}
constexpr void SetBitValue(TKVRegs& regs, const KVBit& bit, bool value) {
    const auto mask = static_cast<std::uint8_t>(1u << bit.position);
    regs.*bit.field =
        static_cast<std::uint8_t>(value ? (regs.*bit.field | mask) : (regs.*bit.field & ~mask));
}

// A non-cacheable region: its address byte holds start address bits 23-16; its address-and-size
// byte holds address bits 15-12 in bits 7-4 and the block-size code in bits 3-0.
struct KVRegion {
    std::string_view name;
    std::uint8_t TKVRegs::*address;
    std::uint8_t TKVRegs::*addressAndSize;
};

inline constexpr std::array<KVRegion, 4> kKVRegions = {{
    {"NCR1", &TKVRegs::C5, &TKVRegs::C6},
    {"NCR2", &TKVRegs::C8, &TKVRegs::C9},
    {"NCR3", &TKVRegs::CB, &TKVRegs::CC},
    {"NCR4", &TKVRegs::CE, &TKVRegs::CF},
}};

// The start as a 12-bit block number: the address divided by 4096 (address bits 23-12).
constexpr std::uint16_t BlockNumber(std::uint8_t address, std::uint8_t addressAndSize) {
    return static_cast<std::uint16_t>(address * 16 + (addressAndSize >> 4));
}
constexpr std::uint16_t SizeCode(std::uint8_t addressAndSize) {
    return static_cast<std::uint16_t>(addressAndSize & 0x0F);
}
// Bits 12 to 15 of a block number have no place in the registers and are dropped.
constexpr std::uint8_t AddressByte(std::uint16_t blockNumber) {
    return static_cast<std::uint8_t>((blockNumber & 0xFF0) >> 4);
}
// The mask keeps a code above 15 out of the address bits.
constexpr std::uint8_t AddressAndSizeByte(std::uint16_t blockNumber, std::uint16_t sizeCode) {
    return static_cast<std::uint8_t>((blockNumber & 0x0F) * 16 + (sizeCode & 0x0F));
}

struct RegionValue {
    std::uint16_t blockNumber = 0;  // 0 to 4095
    std::uint16_t sizeCode = 0;     // 0 (disabled) to 15

    friend bool operator==(const RegionValue&, const RegionValue&) = default;
};

constexpr RegionValue ReadRegion(const TKVRegs& regs, const KVRegion& region) {
    return {BlockNumber(regs.*region.address, regs.*region.addressAndSize),
            SizeCode(regs.*region.addressAndSize)};
}
constexpr void WriteRegion(TKVRegs& regs, const KVRegion& region, RegionValue value) {
    regs.*region.address = AddressByte(value.blockNumber);
    regs.*region.addressAndSize = AddressAndSizeByte(value.blockNumber, value.sizeCode);
}

// The block-size texts, indexed by the code they name: four characters wide, right-aligned,
// except "disabled" for code 0.
inline constexpr std::array<std::string_view, 16> kBlockSizeTexts = {
    "disabled", "  4K", "  8K", " 16K", " 32K", " 64K", "128K", "256K",
    "512K",     "  1M", "  2M", "  4M", "  8M", " 16M", " 32M", "  4G",
};
inline constexpr std::uint16_t kSizeCodeDisabled = 0;

// A code's text without its leading blanks: "4K", "128K", "disabled".
std::string_view BlockSizeName(std::uint16_t sizeCode);

// The code whose text is `text`, ignoring blanks around either and letter case ("128k",
// " 4K", "DISABLED"); none for any other text.
std::optional<std::uint16_t> SizeCodeOfText(std::string_view text);

}  // namespace kalviron
