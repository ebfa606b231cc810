// SPDX-License-Identifier: MIT
#include "kalviron/registers/register_access.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kalviron/platform/recording_processor.h"

namespace kalviron {

namespace {

using Lines = std::vector<std::string>;

// Every register holds a value of its own, so a read that reaches the wrong one shows.
ChipState Patterned() {
    ChipState state;
    for (std::size_t i = 0; i < state.registers.size(); ++i) {
        // XOR with a constant maps different byte values to different results, which keeps the
        // values unique. Index C6 holds C6 ^ 5A = 9C, the value the tests expect on the data port.
        state.registers[i] = static_cast<std::uint8_t>(i ^ 0x5A);
    }
    return state;
}

// The ten values differ from each other and none is 0. The first shows a value sent to the wrong
// register, the second lets the blocking test tell a zeroed field from an untouched one.
TKVRegs Image() {
    TKVRegs regs;
    regs.Signature = "\033\033KALVIRON";
    regs.CCR0 = 0x81;
    regs.CCR1 = 0x01;
    regs.C5 = 0x12;
    regs.C6 = 0x3A;
    regs.C8 = 0x45;
    regs.C9 = 0x6B;
    regs.CB = 0x78;
    regs.CC = 0x9C;
    regs.CE = 0xA0;
    regs.CF = 0xFF;
    return regs;
}

// Image() as port traffic: for each of the ten registers, its index goes to port 22 and then its
// value to port 23, by rising index. Change a value in Image() and it must change here too.
const Lines kImageWrites = {
    "out 22 c0", "out 23 81", "out 22 c1", "out 23 01", "out 22 c5", "out 23 12", "out 22 c6",
    "out 23 3a", "out 22 c8", "out 23 45", "out 22 c9", "out 23 6b", "out 22 cb", "out 23 78",
    "out 22 cc", "out 23 9c", "out 22 ce", "out 23 a0", "out 22 cf", "out 23 ff",
};

// Puts a recording processor under the register functions for the length of one test. The
// processor in use and BlockRegisterAccesses are global, so both are set before and put back after
// each test.
class RegisterAccessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BlockRegisterAccesses = false;
        SetProcessor(cpu);
    }
    // Runs after a failed ASSERT too, so a test that stops early does not leave blocking on, or a
    // processor in place that is about to be destroyed with the fixture.
    void TearDown() override {
        ClearProcessor();
        BlockRegisterAccesses = false;
    }
    // The indexes lying among the handled ones that no operation may ever address.
    void ExpectUnhandledIndexesUntouched() const {
        // Unchanged values alone would not reveal a read or a write of the same value, so the log
        // is searched as well. Comparing with Patterned() requires that the test started from
        // those register values.
        for (std::uint8_t index :
             std::initializer_list<std::uint8_t>{0xC2, 0xC3, 0xC4, 0xC7, 0xCA, 0xCD}) {
            EXPECT_EQ(cpu.State().registers[index], Patterned().registers[index]) << int{index};
        }
        for (const std::string& line : cpu.Lines()) {
            for (const char* name : {"c2", "c3", "c4", "c7", "ca", "cd"}) {
                // Only the index port is matched; the same byte may well appear as data on port
                // 23.
                EXPECT_NE(line, std::string("out 22 ") + name);
            }
        }
    }

    RecordingProcessor cpu{Patterned()};
};

TEST_F(RegisterAccessTest, SingleRegisterIsOneIndexWriteAndOneDataAccess) {
    std::uint8_t value = 0;
    ReadRegister(0xC6, value);
    EXPECT_EQ(value, 0xC6 ^ 0x5A);
    WriteRegister(0xC1, 0x9D);
    EXPECT_EQ(cpu.Lines(), (Lines{"out 22 c6", "in 23 9c", "out 22 c1", "out 23 9d"}));
    EXPECT_EQ(cpu.State().registers[0xC1], 0x9D);
}

// One starting state and the CR0 traffic expected from it; the rest of the sequence is the same
// for every case.
struct StartCase {
    const char* what;
    std::uint32_t cr0;
    bool interruptsEnabled;
    bool cacheValid;
    // The value read comes back with bit 30 (CD) set and all else kept: 00000010 becomes 40000010,
    // and a0000010 becomes e0000010.
    Lines cacheOff;  // the two CR0 lines before INVD
    // The value read comes back with bits 30 and 29 (CD and NW) cleared, whatever they were at the
    // start: e0000010 becomes 80000010, with bit 31 kept.
    Lines cacheOn;   // the two CR0 lines after the ten registers
};

TEST_F(RegisterAccessTest, WriteKVRegsIsTheCacheSafeSequenceFromAnyStartingState) {
    const StartCase cases[] = {
        {"at reset",
         0x00000010,
         true,
         true,
         {"cr0 read 00000010", "cr0 write 40000010"},
         {"cr0 read 40000010", "cr0 write 00000010"}},
        {"cache disabled",
         0x40000010,
         true,
         true,
         {"cr0 read 40000010", "cr0 write 40000010"},
         {"cr0 read 40000010", "cr0 write 00000010"}},
        {"cache off, no write-through",
         0x60000011,
         true,
         false,
         {"cr0 read 60000011", "cr0 write 60000011"},
         {"cr0 read 60000011", "cr0 write 00000011"}},
        {"NW alone kept, then cleared",
         0xA0000010,
         true,
         true,
         {"cr0 read a0000010", "cr0 write e0000010"},
         {"cr0 read e0000010", "cr0 write 80000010"}},
        {"interrupts masked",
         0x00000010,
         false,
         true,
         {"cr0 read 00000010", "cr0 write 40000010"},
         {"cr0 read 40000010", "cr0 write 00000010"}},
    };
    for (const auto& c : cases) {
        ChipState start = Patterned();
        start.cr0 = c.cr0;
        start.interruptsEnabled = c.interruptsEnabled;
        start.cacheValid = c.cacheValid;
        // Assigning to cpu gives it an empty log and the new state while it remains the same
        // object, so the processor set in SetUp is still the one in use.
        cpu = RecordingProcessor(start);

        const TKVRegs image = Image();
        WriteKVRegs(image);

        Lines expected = {"cli"};
        expected.insert(expected.end(), c.cacheOff.begin(), c.cacheOff.end());
        // INVD belongs after the cache is turned off, since a cache still on could fill again
        // before the registers change.
        expected.push_back("invd");
        expected.insert(expected.end(), kImageWrites.begin(), kImageWrites.end());
        expected.insert(expected.end(), c.cacheOn.begin(), c.cacheOn.end());
        // Expected in every case, including the one that starts with interrupts masked:
        // WriteKVRegs ends with them enabled and does not restore the earlier state.
        expected.push_back("sti");
        EXPECT_EQ(cpu.Lines(), expected) << c.what;

        const ChipState& end = cpu.State();
        EXPECT_EQ(end.cr0 & 0x60000000u, 0u) << c.what;
        EXPECT_TRUE(end.interruptsEnabled) << c.what;
        EXPECT_TRUE(end.cacheValid) << c.what;
        EXPECT_EQ(end.registers[0xC0], 0x81);
        EXPECT_EQ(end.registers[0xCF], 0xFF);
        ExpectUnhandledIndexesUntouched();
    }
}

TEST_F(RegisterAccessTest, WriteKVRegsLeavesTheCallersRecordAndIgnoresTheSignature) {
    for (const char* signature : {"", "KALVIRON", "anything at all"}) {
        cpu.ClearLines();
        TKVRegs image = Image();
        image.Signature = signature;
        // Index 19 lies beyond the longest of these texts, which has 15 characters. The byte
        // comparison below therefore also covers what follows the text.
        image.Signature.chars[19] = '!';
        const TKVRegs before = image;
        WriteKVRegs(image);
        EXPECT_EQ(std::memcmp(&image, &before, sizeof image), 0);
        ASSERT_EQ(cpu.Lines().size(), 27u) << signature;
        EXPECT_EQ(cpu.Lines()[4], "out 22 c0");
    }
}

TEST_F(RegisterAccessTest, ReadKVRegsReadsTheMapInOrderAndKeepsTheSignature) {
    TKVRegs regs;
    regs.Signature = "mine";
    regs.Signature.chars[15] = 'z';
    const String20 before = regs.Signature;
    ReadKVRegs(regs);

    Lines expected;
    for (int index : {0xC0, 0xC1, 0xC5, 0xC6, 0xC8, 0xC9, 0xCB, 0xCC, 0xCE, 0xCF}) {
        char line[16];
        std::snprintf(line, sizeof line, "out 22 %02x", index);
        expected.push_back(line);
        std::snprintf(line, sizeof line, "in 23 %02x", index ^ 0x5A);
        expected.push_back(line);
    }
    EXPECT_EQ(cpu.Lines(), expected);
    // Compares bytes, not text, so the 'z' placed after the end of "mine" has to survive as well.
    EXPECT_EQ(std::memcmp(&regs.Signature, &before, sizeof before), 0);
    const std::uint8_t fields[] = {regs.CCR0, regs.CCR1, regs.C5, regs.C6, regs.C8,
                                   regs.C9,   regs.CB,   regs.CC, regs.CE, regs.CF};
    const std::uint8_t indexes[] = {0xC0, 0xC1, 0xC5, 0xC6, 0xC8, 0xC9, 0xCB, 0xCC, 0xCE, 0xCF};
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(fields[i], indexes[i] ^ 0x5A) << i;
    // Reading needs none of the sequence around a write: interrupts and CR0 stay as they were.
    EXPECT_TRUE(cpu.State().interruptsEnabled);
    EXPECT_EQ(cpu.State().cr0, 0x10u);
    ExpectUnhandledIndexesUntouched();
}

TEST_F(RegisterAccessTest, BlockingTouchesNothingAndReadsZeros) {
    BlockRegisterAccesses = true;
    const ChipState before = cpu.State();

    // Starts from non-zero fields, so the zeros below must have been stored by ReadKVRegs and are
    // not left over.
    TKVRegs regs = Image();
    ReadKVRegs(regs);
    EXPECT_EQ(regs.Signature, Image().Signature);
    const std::uint8_t fields[] = {regs.CCR0, regs.CCR1, regs.C5, regs.C6, regs.C8,
                                   regs.C9,   regs.CB,   regs.CC, regs.CE, regs.CF};
    for (std::uint8_t field : fields) EXPECT_EQ(field, 0);

    std::uint8_t value = 0x77;
    ReadRegister(0xC0, value);
    EXPECT_EQ(value, 0);
    WriteRegister(0xC0, 0x12);
    WriteKVRegs(Image());

    EXPECT_EQ(cpu.Lines(), Lines{});
    // Compares the complete chip state, which shows that the blocked writes had no effect, besides
    // leaving no line in the log.
    EXPECT_EQ(cpu.State(), before);
}

TEST_F(RegisterAccessTest, BlockingIsReadAfreshByEveryAccess) {
    BlockRegisterAccesses = true;
    WriteRegister(0xC0, 0x12);
    BlockRegisterAccesses = false;
    WriteRegister(0xC0, 0x12);
    // Just one pair is logged for two equal writes: the blocked one left nothing, and the second
    // went through as soon as the flag was cleared.
    EXPECT_EQ(cpu.Lines(), (Lines{"out 22 c0", "out 23 12"}));
}

}  // namespace

}  // namespace kalviron
