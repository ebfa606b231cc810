// SPDX-License-Identifier: MIT
#include "kalviron/registers/register_fields.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "kalviron/registers/start_address.h"
#include "support/ascii_case_cases.h"

namespace kalviron {

namespace {

TEST(RegisterMap, TenRegistersInAccessOrderEachItsOwnByte) {
    const std::uint8_t indexes[] = {0xC0, 0xC1, 0xC5, 0xC6, 0xC8, 0xC9, 0xCB, 0xCC, 0xCE, 0xCF};
    for (std::size_t i = 0; i < kKVRegisterMap.size(); ++i) {
        EXPECT_EQ(kKVRegisterMap[i].index, indexes[i]) << i;
    }
    // Each field is the byte at offset 21 + its place in the map.
    TKVRegs regs;
    for (std::size_t i = 0; i < kKVRegisterMap.size(); ++i) {
        // The signature takes 21 bytes, one for its length and 20 for its characters, so CCR0 lies
        // at offset 21 and CF at 30. Register files hold the record as raw bytes, which makes this
        // layout part of the file format.
        const auto* byte = reinterpret_cast<const std::uint8_t*>(&regs) + 21 + i;
        EXPECT_EQ(byte, &(regs.*kKVRegisterMap[i].field)) << kKVRegisterMap[i].name;
    }
}

TEST(RegisterBits, EachNameReachesItsOwnBitAndNoOther) {
    struct Case {
        const char* name;
        std::uint8_t ccr0, ccr1;
    };
    const Case cases[] = {
        {"NC0", 0x01, 0}, {"NC1", 0x02, 0},     {"A20M", 0x04, 0},
        {"KEN", 0x08, 0}, {"FLUSH", 0x10, 0},   {"BARB", 0x20, 0},
        {"CO", 0x40, 0},  {"SUSPEND", 0x80, 0}, {"RPL", 0, 0x01},
    };
    // The loop below indexes both tables with one counter, so it must stop here if their lengths
    // differ.
    ASSERT_EQ(std::size(cases), kKVBits.size());
    for (std::size_t i = 0; i < kKVBits.size(); ++i) {
        const KVBit& bit = kKVBits[i];
        EXPECT_EQ(bit.name, cases[i].name);
        TKVRegs regs;
        SetBitValue(regs, bit, true);
        EXPECT_EQ(regs.CCR0, cases[i].ccr0) << bit.name;
        EXPECT_EQ(regs.CCR1, cases[i].ccr1) << bit.name;
        EXPECT_TRUE(BitValue(regs, bit));
        // With every bit raised, clearing must remove just the one: for KEN, CCR0 goes from FF to
        // F7 and CCR1 stays FF.
        regs.CCR0 = static_cast<std::uint8_t>(regs.CCR0 | 0xFF);
        regs.CCR1 = static_cast<std::uint8_t>(regs.CCR1 | 0xFF);
        SetBitValue(regs, bit, false);
        EXPECT_EQ(regs.CCR0, 0xFF ^ cases[i].ccr0) << bit.name;
        EXPECT_EQ(regs.CCR1, 0xFF ^ cases[i].ccr1) << bit.name;
        EXPECT_FALSE(BitValue(regs, bit));
    }
    // RPL is the only named bit of CCR1, which leaves FF ^ 01 = FE.
    EXPECT_EQ(kCCR1UnnamedBits, 0xFE);
}

// The first byte holds bits 4-11 of the block number; the second holds bits 0-3 in its high half
// and the size code in its low half. Bytes 12 and 34 therefore give block 123 and code 4.
TEST(RegisterRegions, DecodeAndEncodeTheTwoBytes) {
    struct Case {
        std::uint8_t address, addressAndSize;
        RegionValue value;
    };
    const Case cases[] = {
        {0x00, 0x00, {0x000, 0}},  {0x12, 0x34, {0x123, 4}}, {0x0A, 0x06, {0x0A0, 6}},
        {0xFF, 0xFF, {0xFFF, 15}}, {0xAB, 0xC1, {0xABC, 1}},
    };
    for (const Case& c : cases) {
        for (const KVRegion& region : kKVRegions) {
            TKVRegs regs;
            regs.*region.address = c.address;
            regs.*region.addressAndSize = c.addressAndSize;
            EXPECT_EQ(ReadRegion(regs, region), c.value) << region.name;
            TKVRegs written;
            WriteRegion(written, region, c.value);
            EXPECT_EQ(written.*region.address, c.address) << region.name;
            EXPECT_EQ(written.*region.addressAndSize, c.addressAndSize) << region.name;
        }
    }
    // Bits 12-15 of a block number and a code above 15 reach no register bit.
    EXPECT_EQ(AddressByte(0xF123), 0x12);
    // The low digit of F123 gives 30, and 14 cut to four bits gives 4, together 34.
    EXPECT_EQ(AddressAndSizeByte(0xF123, 0x14), 0x34);
    EXPECT_EQ(kKVRegions[0].name, "NCR1");
    EXPECT_EQ(kKVRegions[3].address, &TKVRegs::CE);
}

TEST(BlockSizes, TextsAndTheirCodes) {
    const char* texts[] = {"disabled", "  4K", "  8K", " 16K", " 32K", " 64K", "128K", "256K",
                           "512K",     "  1M", "  2M", "  4M", "  8M", " 16M", " 32M", "  4G"};
    for (std::size_t code = 0; code < 16; ++code) {
        EXPECT_EQ(kBlockSizeTexts[code], texts[code]);
        EXPECT_EQ(SizeCodeOfText(texts[code]), code) << texts[code];
    }
    struct Case {
        const char* text;
        std::optional<std::uint16_t> code;
    };
    const Case cases[] = {
        {"4k", 1}, {"128k", 6}, {" 1M ", 9}, {"DISABLED", 0}, {"4g", 15},
        {"", {}},  {"4", {}},   {"64M", {}}, {"1024K", {}},   {"4 K", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SizeCodeOfText(c.text), c.code) << c.text;
    // Case folds as everywhere: a text, its capitals and its small letters name the same size.
    for (const auto& c : ascii_case_cases::kCases) {
        EXPECT_EQ(SizeCodeOfText(c.upper), SizeCodeOfText(c.text)) << c.text;
        EXPECT_EQ(SizeCodeOfText(c.lower), SizeCodeOfText(c.text)) << c.text;
    }
    EXPECT_EQ(SizeCodeOfText("Disabled"), 0);
    EXPECT_EQ(BlockSizeName(0), "disabled");
    EXPECT_EQ(BlockSizeName(1), "4K");
    EXPECT_EQ(BlockSizeName(6), "128K");
    EXPECT_EQ(BlockSizeName(15), "4G");
}

// G00001 breaks both rules and must report the digit. 12345 has valid digits, but its last three
// are not zero, so it is no multiple of 1000 hex. An empty text passes.
TEST(StartAddress, RulesDigitsFirstThenAlignment) {
    struct Case {
        const char* text;
        StartAddressFault fault;
    };
    const Case cases[] = {
        {"", StartAddressFault::None},
        {"0A0000", StartAddressFault::None},
        {"abc000", StartAddressFault::None},
        {"1000", StartAddressFault::None},
        {"FFF000", StartAddressFault::None},
        {"1 000", StartAddressFault::InvalidHexDigit},
        {"G00000", StartAddressFault::InvalidHexDigit},
        {"G00001", StartAddressFault::InvalidHexDigit},
        {"0x1000", StartAddressFault::InvalidHexDigit},
        {"12345", StartAddressFault::NotMultipleOf4K},
        {"000800", StartAddressFault::NotMultipleOf4K},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckStartAddress(c.text), c.fault) << c.text;
    EXPECT_STREQ(StartAddressMessage(StartAddressFault::InvalidHexDigit),
                 "Invalid hex digit entered in one or more non-cache starting addresses");
    EXPECT_STREQ(StartAddressMessage(StartAddressFault::NotMultipleOf4K),
                 "Non cache starting address must be a multiple of 4k");
    // No fault gives a null pointer, not an empty text.
    EXPECT_EQ(StartAddressMessage(StartAddressFault::None), nullptr);
}

// A block number is the address shifted right by 12 bits and cut to 12 bits, so 123000 is block
// 123 and an empty text is block 0.
TEST(StartAddress, TextAndBlockNumber) {
    struct Case {
        std::uint16_t block;
        const char* text;
    };
    const Case cases[] = {{0, "000000"},     {0x123, "123000"},  {0x0A0, "0A0000"},
                          {0xABC, "ABC000"}, {0xF123, "123000"}, {0xFFF, "FFF000"}};
    for (const Case& c : cases) EXPECT_EQ(StartAddressText(c.block), c.text) << c.block;
    EXPECT_EQ(BlockOfAddress(HexDigitsValue("123000")), 0x123);
    EXPECT_EQ(BlockOfAddress(HexDigitsValue("1000")), 1);
    EXPECT_EQ(BlockOfAddress(HexDigitsValue("")), 0);
    // The shift gives 1FFF, and the cut drops the bit above the twelfth, leaving FFF.
    EXPECT_EQ(BlockOfAddress(0x1FFF000), 0xFFF);
    EXPECT_EQ(HexDigitsValue("ff"), 255u);
    EXPECT_EQ(HexDigitsValue("FF"), 255u);
}

}  // namespace

}  // namespace kalviron
