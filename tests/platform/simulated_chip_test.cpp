// SPDX-License-Identifier: MIT
#include "kalviron/platform/simulated_chip.h"

#include <gtest/gtest.h>

namespace kalviron {

namespace {

// Drives the simulated chip directly, with no file behind it, and checks each effect through
// State(). Port 0x22 takes a register's index and latches it, and the next access to port 0x23
// reads or writes that register and uses the latch up. CR0, the cache and the interrupt flag are
// set by calls of their own.
TEST(SimulatedChip, ResetsToCacheOnInterruptsOnAndZeroRegisters) {
    SimulatedChip chip;
    EXPECT_EQ(chip.ReadCR0(), 0x00000010u);
    EXPECT_TRUE(chip.State().interruptsEnabled);
    EXPECT_TRUE(chip.State().cacheValid);
    for (std::uint8_t value : chip.State().registers) EXPECT_EQ(value, 0);
}

TEST(SimulatedChip, IndexPortSelectsTheRegisterForOneDataAccess) {
    SimulatedChip chip;
    chip.OutByte(0x22, 0xC1);
    chip.OutByte(0x23, 0x5A);
    EXPECT_EQ(chip.State().registers[0xC1], 0x5A);

    // The latch is used up: another data write reaches no register.
    chip.OutByte(0x23, 0x77);
    EXPECT_EQ(chip.State().registers[0xC1], 0x5A);
    // Without a latched index a read finds no register and gives 0xFF.
    EXPECT_EQ(chip.InByte(0x23), 0xFF);

    chip.OutByte(0x22, 0xC1);
    EXPECT_EQ(chip.InByte(0x23), 0x5A);
    EXPECT_FALSE(chip.State().indexLatched);
}

TEST(SimulatedChip, OtherPortsReachNoRegister) {
    SimulatedChip chip;
    chip.OutByte(0x22, 0x10);
    chip.OutByte(0x80, 0x99);
    EXPECT_EQ(chip.InByte(0x22), 0xFF);
    EXPECT_TRUE(chip.State().indexLatched);  // still waiting for its data access
    for (std::uint8_t value : chip.State().registers) EXPECT_EQ(value, 0);
}

TEST(SimulatedChip, InvdEmptiesTheCacheUntilItIsEnabledAgain) {
    SimulatedChip chip;
    chip.WriteCR0(0x40000010);
    chip.InvalidateCache();
    EXPECT_FALSE(chip.State().cacheValid);
    // Bit 30 is what keeps the cache disabled, and it is still set here with bit 29 added.
    // Clearing both, as the next write does, makes the cache valid again.
    chip.WriteCR0(0x60000010);  // still disabled
    EXPECT_FALSE(chip.State().cacheValid);
    chip.WriteCR0(0x00000010);
    EXPECT_TRUE(chip.State().cacheValid);
    EXPECT_EQ(chip.ReadCR0(), 0x00000010u);
}

TEST(SimulatedChip, CliAndStiSetTheInterruptFlag) {
    SimulatedChip chip;
    chip.DisableInterrupts();
    EXPECT_FALSE(chip.State().interruptsEnabled);
    chip.EnableInterrupts();
    EXPECT_TRUE(chip.State().interruptsEnabled);
}

}  // namespace

}  // namespace kalviron
