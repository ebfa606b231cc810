// SPDX-License-Identifier: MIT
// set without a file changes the processor's fields; --dry-run shows what a set would do.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "regs-tool/regs_tool_fixture.h"

namespace kalviron {

namespace {

using Lines = std::vector<std::string>;

// The trace lines of reading the ten registers, then writing `after` with the cache-safe
// sequence, from a chip whose CR0 is 00000010.
Lines ReadThenWrite(const RegisterBytes& before, const RegisterBytes& after) {
    Lines lines;
    char line[32];
    // Reading a register takes two traced steps: its index goes out on port 22h, then its value
    // comes in on port 23h. For kBefore the first pair is "out 22 c0", "in 23 81".
    for (std::size_t i = 0; i < before.size(); ++i) {
        std::snprintf(line, sizeof line, "out 22 %02x", kMapIndexes[i]);
        lines.push_back(line);
        std::snprintf(line, sizeof line, "in 23 %02x", before[i]);
        lines.push_back(line);
    }
    // The cache is switched off and emptied before the first register is written. Bit 30 of CR0
    // disables the cache, so 00000010 becomes 40000010.
    lines.insert(lines.end(), {"cli", "cr0 read 00000010", "cr0 write 40000010", "invd"});
    for (std::size_t i = 0; i < after.size(); ++i) {
        std::snprintf(line, sizeof line, "out 22 %02x", kMapIndexes[i]);
        lines.push_back(line);
        std::snprintf(line, sizeof line, "out 23 %02x", after[i]);
        lines.push_back(line);
    }
    lines.insert(lines.end(), {"cr0 read 40000010", "cr0 write 00000010", "sti"});
    return lines;
}

// The ten values differ from one another, so a byte that lands in the wrong register shows up in a
// comparison.
constexpr RegisterBytes kBefore = {0x81, 0xFE, 0x12, 0x3A, 0x45, 0x6B, 0x78, 0x9C, 0xA0, 0xFF};

TEST_F(RegsToolTest, SetOnTheProcessorChangesOnlyTheNamedFields) {
    SetChipRegisters(kBefore);
    const ToolRun run = Run({"set", "NC1=1", "NCR2=0D0000:64K", "C5=77"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "");
    // NC1 is bit 1 of C0h, so 81h becomes 83h. NCR2 lies in C8h and C9h: start 0D0000 gives 0Dh,
    // then 05h holds address bits 15-12 (0) above the size code for 64K (5). C5h is replaced
    // whole.
    const RegisterBytes after = {0x83, 0xFE, 0x77, 0x3A, 0x0D, 0x05, 0x78, 0x9C, 0xA0, 0xFF};
    EXPECT_EQ(ChipRegisters(), after);
    // Six registers keep their values yet are written back too: the trace has ten reads, then ten
    // writes.
    EXPECT_EQ(access.cpu.Lines(), ReadThenWrite(kBefore, after));
}

TEST_F(RegsToolTest, ADryRunPrintsWhatASetWouldDoAndTouchesNothing) {
    SetChipRegisters(kBefore);
    const ChipState chip = access.cpu.State();
    ToolRun run = Run({"set", "--dry-run", "KEN=1"});
    EXPECT_EQ(run.code, 0) << run.err;
    RegisterBytes after = kBefore;
    // KEN is bit 3 of C0h: 81h becomes 89h.
    after[0] |= 0x08;
    EXPECT_EQ(LinesOf(run.out), ReadThenWrite(kBefore, after));
    EXPECT_EQ(access.cpu.State(), chip);
    // The reads in the printed trace did not go through this recorder either, or its log would
    // hold them.
    EXPECT_TRUE(access.cpu.Lines().empty());

    // On a file: the fields it would hold, and no file.
    run = Run({"set", "--dry-run", Path("new.reg"), "KEN=1"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(LinesOf(run.out).at(0), Path("new.reg") + ":");
    EXPECT_NE(run.out.find("KEN"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Path("new.reg")));
    const std::string old = Record(10, "\033\033KALVIRON", kBefore);
    WriteFile(Path("boot.reg"), old);
    // NC0 is set in kBefore, so a run that really wrote would turn 81h into 80h and fail the
    // comparison below.
    run = Run({"set", "--dry-run", Path("boot.reg"), "NC0=0"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(ReadFile(Path("boot.reg")), old);
}

TEST_F(RegsToolTest, ARefusedSetLeavesTheProcessorUntouched) {
    SetChipRegisters(kBefore);
    const ChipState chip = access.cpu.State();
    for (const char* bad : {"KEN=7", "C5=123", "NCR1=0A0800:4K", "NCR1=1000000:4K", "NCR1=:4K",
                            "NCR1=0A0000:", "KEN=", "NOPE=1"}) {
        // NC1=1 is valid and comes first: carried out before the bad one is checked, it would turn
        // C0h from 81h into 83h.
        const ToolRun run = Run({"set", "NC1=1", bad});
        EXPECT_EQ(run.code, 2) << bad;
        EXPECT_TRUE(run.err.starts_with(std::string("kalviron-regs: ") + bad + ": ")) << run.err;
        EXPECT_TRUE(run.err.ends_with("; the processor is unchanged\n")) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << bad;
    }
    EXPECT_EQ(access.cpu.State(), chip);
    EXPECT_TRUE(access.cpu.Lines().empty());
}

// A processor whose state cannot be read is never written from made-up registers.
TEST_F(RegsToolTest, ASetOnAProcessorThatCannotBeReadWritesNothing) {
    access.kept = false;
    const ToolRun run = Run({"set", "KEN=1"});
    EXPECT_EQ(run.code, 2);
    // Selecting an index and reading its value are allowed; a data write (out 23), a CR0 access or
    // cli fails here. An empty log passes too.
    for (const std::string& line : access.cpu.Lines()) {
        EXPECT_TRUE(line.starts_with("out 22") || line.starts_with("in 23")) << line;
    }
}

// A path longer than the system takes says so, with the limit.
TEST_F(RegsToolTest, APathLongerThanTheSystemTakesIsAClearError) {
    const std::string longPath = Path(std::string(5000, 'a') + ".reg");
    // This name of 304 bytes breaks the limit for one part, while the one above, of 5004 bytes,
    // breaks both limits.
    const std::string longPart = Path(std::string(300, 'a') + ".reg");
    const std::string limit =
        "name too long (a path takes at most 4095 bytes, and each of its parts 255)\n";
    for (const std::string& path : {longPath, longPart}) {
        for (const std::vector<std::string>& args : {std::vector<std::string>{"show", path},
                                                     {"set", path, "KEN=1"},
                                                     {"save", "--force", path},
                                                     {"apply", path}}) {
            const ToolRun run = Run(args);
            EXPECT_EQ(run.code, 2) << args[0];
            EXPECT_TRUE(run.err.ends_with(limit)) << args[0] << ": " << run.err;
        }
    }
}

}  // namespace

}  // namespace kalviron
