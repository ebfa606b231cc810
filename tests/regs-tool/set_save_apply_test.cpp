// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kalviron/base/version.h"
#include "regs-tool/regs_tool_fixture.h"
#include "support/current_folder.h"

namespace kalviron {

namespace {

using Lines = std::vector<std::string>;

// Builds the 31 bytes that a file should hold for these registers. The register bytes are the last
// ten, at offsets 21-30 in map order, so C0h is at 21 and CFh at 30.
std::string RegisterFileOf(const RegisterBytes& bytes) {
    return Record(10, "\033\033KALVIRON", bytes);
}

// Counts the entries directly in the folder, whatever their kind: names that start with a dot and
// links to nothing count too, so a leftover temporary file raises the number.
std::size_t FilesIn(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

// What WriteKVRegs traces from a chip whose CR0 is `cr0` (CD and NW as given).
Lines CacheSafeTrace(const RegisterBytes& bytes, const char* cr0Before, const char* cr0Off,
                     const char* cr0After) {
    // cr0Off is the value with the cache disabled. It appears twice, as the value written here and
    // as the value read back after the registers are done.
    Lines lines = {"cli", std::string("cr0 read ") + cr0Before, std::string("cr0 write ") + cr0Off,
                   "invd"};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char index[16], value[16];
        std::snprintf(index, sizeof index, "out 22 %02x", kMapIndexes[i]);
        std::snprintf(value, sizeof value, "out 23 %02x", bytes[i]);
        lines.push_back(index);
        lines.push_back(value);
    }
    lines.push_back(std::string("cr0 read ") + cr0Off);
    // The last value is a parameter of its own because it need not equal cr0Before: a chip that
    // starts with CD and NW set ends with both clear.
    lines.push_back(std::string("cr0 write ") + cr0After);
    lines.push_back("sti");
    return lines;
}

// Each case names a file that does not exist yet, so the bytes expected are those of the
// assignments alone, laid over ten zeros.
TEST_F(RegsToolTest, SetMakesANewFileFromZerosFieldByField) {
    struct Case {
        std::vector<std::string> assignments;
        // Values left out at the end of a list are zero, so {0x02} means C0h = 02h and nine zero
        // registers.
        RegisterBytes bytes;
    };
    // A region takes two bytes: address bits 23-16, then bits 15-12 above a size code. 0A0000:128K
    // gives 0Ah 06h, 1000:4k gives 00h 11h, and 123000:disabled keeps its start with size code 0
    // (12h 30h), whereas disabled alone clears both. In VALUE:MASK the mask picks the bits to
    // change: FF then 00:FE leaves 01h, and F0:30 on zero gives 30h. Assignments work from left to
    // right, so 05h from C0=5 plus bit 6 from CO=1 gives 45h.
    const Case cases[] = {
        {{"NC1=1"}, {0x02}},
        {{"nc1=1", "Suspend=1", "rpl=1"}, {0x82, 0x01}},
        {{"NC1=1", "NC1=0"}, {}},
        {{"NCR2=0A0000:128K"}, {0, 0, 0, 0, 0x0A, 0x06}},
        {{"ncr4=fff000:4g"}, {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}},
        {{"NCR1=1000:4k"}, {0, 0, 0x00, 0x11}},
        {{"NCR1=0:8K"}, {0, 0, 0x00, 0x02}},
        {{"NCR3=123000:disabled"}, {0, 0, 0, 0, 0, 0, 0x12, 0x30}},
        {{"NCR2=0A0000:128K", "NCR2=disabled"}, {}},
        {{"C5=12", "c6=34"}, {0, 0, 0x12, 0x34}},
        {{"CCR1=FF", "CCR1=00:FE"}, {0, 0x01}},
        {{"C1=F"}, {0, 0x0F}},
        {{"CCR0=F0:30", "cf=a"}, {0x30, 0, 0, 0, 0, 0, 0, 0, 0, 0x0A}},
        {{"C0=5", "CO=1"}, {0x45}},  // the register C-zero, then the bit C-O
    };
    int n = 0;
    for (const Case& c : cases) {
        // A fresh number for each case keeps one case from starting with the bytes of the one
        // before.
        const std::string path = Path("new" + std::to_string(n++) + ".reg");
        std::vector<std::string> args = {"set", path};
        args.insert(args.end(), c.assignments.begin(), c.assignments.end());
        const ToolRun run = Run(args);
        EXPECT_EQ(run.code, 0) << args[2] << ": " << run.err;
        EXPECT_EQ(ReadFile(path), RegisterFileOf(c.bytes)) << args[2];
    }
    // Setting fields in a file needs nothing from the chip, not even a read.
    EXPECT_TRUE(access.cpu.Lines().empty());
}

TEST_F(RegsToolTest, SetChangesOnlyTheNamedFieldsOfAnExistingFile) {
    // Offsets 11-20 hold bytes of their own; they are kept as the file had them.
    const std::string old = Record(10, "\033\033KALVIRON", kGoodRegisters, '\x7E');
    // The filler 7Eh at offsets 11-20 differs from what RegisterFileOf would give only if set
    // rebuilt the record; comparing the whole file catches that.
    WriteFile(Path("boot.reg"), old);
    ASSERT_EQ(Run({"set", Path("boot.reg"), "NC0=0", "NCR4=disabled"}).code, 0);
    std::string expected = old;
    expected[21] = static_cast<char>(0x80);  // 81h less NC0
    // Offsets 29 and 30 are CEh and CFh, the two bytes of NCR4. The word disabled without a start
    // clears the address as well as the size.
    expected[29] = expected[30] = '\0';
    EXPECT_EQ(ReadFile(Path("boot.reg")), expected);
}

// Every bad assignment is tried twice: after a good one on an existing file, which must keep its
// bytes, and alone on a missing file, which must not come into being.
TEST_F(RegsToolTest, SetRefusesABadAssignmentAndLeavesTheFileAsItWas) {
    const char* noField =
        "no field of that name (a bit NC0 ... SUSPEND, RPL; a region NCR1 ... NCR4; a register "
        "CCR0, CCR1, C5 ... CF)";
    const char* badHex = "Invalid hex digit entered in one or more non-cache starting addresses";
    const char* not4K = "Non cache starting address must be a multiple of 4k";
    const char* badSize =
        "a block size is 4K 8K 16K 32K 64K 128K 256K 512K 1M 2M 4M 8M 16M 32M 4G or disabled";
    const char* badByte = "a register is VALUE or VALUE:MASK, each one or two hex digits";
    struct Case {
        const char* assignment;
        const char* reason;
    };
    // The cases pin which reason is given when a value fails. 0A0800 and 12345 are valid hex but
    // leave 800h and 345h below the 4K boundary, while 1000000 has seven digits and is turned down
    // for its length although it is a multiple of 4K. A start that is empty or just a space counts
    // as missing, but a space between digits is a bad digit. C2 is no register of the map, and the
    // prefix 0x is not accepted.
    const Case cases[] = {
        {"NC1=2", "a bit is 0 or 1"},
        {"NC1=7", "a bit is 0 or 1"},
        {"RPL=", "a bit is 0 or 1"},
        {"KEN=", "a bit is 0 or 1"},
        {"=1", noField},
        {"FOO=1", noField},
        {"NCR5=disabled", noField},
        {"C2=00", noField},
        {"NCR2=G00000:4K", badHex},
        {"NCR2=1 000:4K", badHex},
        {"NCR2=0A0800:4K", not4K},
        {"NCR2=12345:4K", not4K},
        {"NCR2=1000000:4K", "a start address has at most six hex digits (below 16M)"},
        {"NCR2=0A0000", "a region is START:SIZE (for instance 0A0000:128K) or disabled"},
        {"NCR1=:4K", "a region's start is missing (START:SIZE, for instance 0A0000:128K)"},
        {"NCR1= :4K", "a region's start is missing (START:SIZE, for instance 0A0000:128K)"},
        {"NCR1=0A0000:", badSize},
        {"NCR2=0A0000:3K", badSize},
        {"NCR2=0A0000:64M", badSize},
        {"C5=123", badByte},
        {"C5=", badByte},
        {"C5=0x1", badByte},
        {"CCR1=01:1FF", badByte},
        {"CCR1=01:", badByte},
    };
    const std::string old = RegisterFileOf(kGoodRegisters);
    for (const Case& c : cases) {
        const std::string expected =
            std::string("kalviron-regs: ") + c.assignment + ": " + c.reason;
        // A good assignment before the bad one is not written either.
        WriteFile(Path("boot.reg"), old);
        // NC0=0 would turn the first register from 81h into 80h, so a write made before the second
        // assignment is checked would show in the file.
        ToolRun run = Run({"set", Path("boot.reg"), "NC0=0", c.assignment});
        EXPECT_EQ(run.code, 2) << c.assignment;
        EXPECT_EQ(run.err, expected + "; " + Path("boot.reg") + " is unchanged\n");
        EXPECT_EQ(ReadFile(Path("boot.reg")), old) << c.assignment;

        // Nothing creates new.reg in this loop, so its absence after each case shows that the
        // refusal came before any file was made.
        run = Run({"set", Path("new.reg"), c.assignment});
        EXPECT_EQ(run.code, 2) << c.assignment;
        EXPECT_FALSE(std::filesystem::exists(Path("new.reg"))) << c.assignment;
    }
    // The one entry is boot.reg.
    EXPECT_EQ(FilesIn(folder.Path()), 1u);  // no temporary file left behind
}

// Only a file of exactly one record is changed: the tail of a longer one would be lost.
TEST_F(RegsToolTest, SetRefusesAFileThatIsNotARegisterFile) {
    struct Case {
        std::string content;
        std::string cause;
    };
    // The size is reported as found: 31 + 4 bytes for the record with a tail, 30 for the cut one,
    // 0 for the empty one. The last case gets past the size check and fails on its signature.
    const Case cases[] = {
        {"not a register file, but longer than thirty-one bytes",
         " is not a register file (53 bytes)"},
        {GoodRecord() + "tail", " is not a register file (35 bytes)"},
        {GoodRecord().substr(0, 30), " is not a register file (30 bytes)"},
        {"", " is not a register file (0 bytes)"},
        {Record(9, "\033\033KALVIRON"), ": no register file signature"},
    };
    for (const Case& c : cases) {
        WriteFile(Path("notes.txt"), c.content);
        for (const char* dry : {"", "--dry-run"}) {
            std::vector<std::string> args = {"set", Path("notes.txt"), "NC0=1"};
            // The option goes in right after the command name, ahead of the operands. The dry run
            // must refuse with the same message as the real one.
            if (*dry) args.insert(args.begin() + 1, dry);
            const ToolRun run = Run(args);
            EXPECT_EQ(run.code, 2) << c.cause;
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, "kalviron-regs: " + Path("notes.txt") + c.cause + "\n");
            EXPECT_EQ(ReadFile(Path("notes.txt")), c.content) << c.cause;
        }
    }
    EXPECT_EQ(FilesIn(folder.Path()), 1u);
}

// A link to nothing is no missing file that set may make: no file is made through it, and the
// one line says why (no wait, no "locked").
TEST_F(RegsToolTest, SetMakesNoFileThroughALinkToNothing) {
    // The link is boot.reg and its target, elsewhere.reg, does not exist. Opening the link for
    // writing with creation allowed would make the target.
    std::filesystem::create_symlink(Path("elsewhere.reg"), Path("boot.reg"));
    for (const char* dry : {"", "--dry-run"}) {
        std::vector<std::string> args = {"set", Path("boot.reg"), "NC0=1"};
        if (*dry) args.insert(args.begin() + 1, dry);
        const ToolRun run = Run(args);
        EXPECT_EQ(run.code, 2) << dry;
        EXPECT_EQ(run.err, "kalviron-regs: " + Path("boot.reg") +
                               ": a symbolic link to nothing; set makes no file through it\n")
            << dry;
    }
    // The target is checked by its own name, since asking whether the link exists would follow it.
    // The count of one below is the link itself.
    EXPECT_FALSE(std::filesystem::exists(Path("elsewhere.reg")));
    EXPECT_EQ(FilesIn(folder.Path()), 1u);
}

// An argument with "=" before any slash is an assignment: with none without it, set changes
// the processor; a file whose name holds "=" is named by a path.
TEST_F(RegsToolTest, SetTellsTheFileFromTheAssignmentsByTheirEqualsSign) {
    // The arguments below are bare relative names, so a file made by mistake, such as one called
    // NC1=1, would land in this folder and be counted.
    const test_support::ScopedCurrentFolder here(folder.Path());
    ASSERT_TRUE(here.Entered());
    // Both operands have an equals sign and no slash, so no file is named and the chip is changed:
    // NC1 (02h) plus KEN (08h) gives 0Ah in C0h.
    ToolRun run = Run({"set", "NC1=1", "KEN=1"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(FilesIn(folder.Path()), 0u) << "no file named NC1=1";
    EXPECT_EQ(ChipRegisters(), (RegisterBytes{0x0A}));

    // In ./x=1 the slash comes before the equals sign, which makes it the file even though it
    // stands after an assignment.
    run = Run({"set", "NC0=1", "./x=1"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(ReadFile(Path("x=1")), RegisterFileOf({0x01}));
    // A file x=1 exists by now, but the bare name is still read as an assignment to a field x.
    // What is on disk does not decide the meaning of an argument.
    run = Run({"set", "x=1", "NC0=1"});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(LinesOf(run.err).at(0),
              "kalviron-regs: x=1: no field of that name (a bit NC0 ... SUSPEND, RPL; a region "
              "NCR1 ... NCR4; a register CCR0, CCR1, C5 ... CF); the processor is unchanged");
    // The chip still holds 0Ah from the first run: the second run went to the file and the third
    // was refused.
    EXPECT_EQ(ChipRegisters(), (RegisterBytes{0x0A}));
}

TEST_F(RegsToolTest, SaveWritesTheProcessorAsARegisterFileEveryBitKept) {
    SetChipRegisters(kGoodRegisters);  // CCR1 FEh: bits the dialog would drop
    const ToolRun run = Run({"save", Path("boot.reg")});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(ReadFile(Path("boot.reg")), RegisterFileOf(kGoodRegisters));
    // Saving may select an index and read its value; a data write, a CR0 access or an interrupt
    // switch in the log fails here.
    for (const std::string& line : access.cpu.Lines()) {
        EXPECT_TRUE(line.starts_with("out 22 ") || line.starts_with("in 23 ")) << line;
    }
    // Ten registers at two accesses each. This count has to come before the diff below, which may
    // read the chip as well and add to the log.
    EXPECT_EQ(access.cpu.Lines().size(), 20u);
    // What was saved is what the processor holds.
    EXPECT_EQ(Run({"diff", Path("boot.reg")}).code, 0);
}

TEST_F(RegsToolTest, SaveReplacesAnExistingFileOnlyWithForce) {
    // The file holds 01h and the chip 02h in C0h, so the content tells whether the file was
    // replaced.
    const std::string old = RegisterFileOf({0x01});
    WriteFile(Path("boot.reg"), old);
    ::chmod(Path("boot.reg").c_str(), 0640);
    SetChipRegisters({0x02});

    ToolRun run = Run({"save", Path("boot.reg")});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, "kalviron-regs: " + Path("boot.reg") + ": exists; --force replaces it\n");
    EXPECT_EQ(ReadFile(Path("boot.reg")), old);
    // The refusal comes before the chip is read.
    EXPECT_TRUE(access.cpu.Lines().empty());

    // A link to nothing also counts as existing, although a check that follows links would report
    // no file there.
    std::filesystem::create_symlink("nowhere.reg", Path("dangling.reg"));
    EXPECT_EQ(Run({"save", Path("dangling.reg")}).code, 2);

    run = Run({"save", "--force", Path("boot.reg")});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(ReadFile(Path("boot.reg")), RegisterFileOf({0x02}));
    struct stat info {};
    ::stat(Path("boot.reg").c_str(), &info);
    // The mask drops the file type bits from st_mode. A file newly made under the common umask of
    // 022 would show 0644, so 0640 tells that the old permissions were carried over.
    EXPECT_EQ(info.st_mode & 0777, 0640u);  // replaced as File Write replaces: mode kept
    // The file and the link: no lock file, no temporary file.
    EXPECT_EQ(FilesIn(folder.Path()), 2u);
}

TEST_F(RegsToolTest, SaveIntoAFolderThatTakesNoFileIsAnError) {
    // The parent folder no/such is missing and save does not make it; the system's own reason ends
    // the message.
    const ToolRun run = Run({"save", Path("no/such/folder.reg")});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, "kalviron-regs: " + Path("no/such/folder.reg") +
                           ": cannot create: No such file or directory\n");
    // Whatever else has the name is not replaced, and says so: a FIFO without a reader too.
    std::filesystem::create_directory(Path("folder"));
    ::mkfifo(Path("fifo").c_str(), 0666);
    // Followed, this link leads to a character device, so the check has to look at what the link
    // points to and not just at the name.
    std::filesystem::create_symlink("/dev/null", Path("device"));
    for (const char* name : {"folder", "fifo", "device"}) {
        // Both commands that write files are tried, and --force does not lift the refusal.
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"save", "--force"}, std::vector<std::string>{"set"}}) {
            // A copy, because the operands differ for each name and command.
            std::vector<std::string> args = command;
            args.push_back(Path(name));
            if (command[0] == "set") args.push_back("NC0=1");
            // Opening a FIFO in blocking mode waits for the other end, so a command that opened it
            // that way would hang here and not return code 2.
            const ToolRun refused = Run(args);
            EXPECT_EQ(refused.code, 2) << name << " " << command[0];
            EXPECT_EQ(refused.err, "kalviron-regs: " + Path(name) + ": not a regular file\n")
                << command[0];
        }
    }
}

// What has the new file's name and is no leftover of ours (here a link someone planted) is left
// alone, and the message names it: the file named on the command line may not exist at all.
TEST_F(RegsToolTest, WhatHasTheNewFilesNameIsLeftAndNamed) {
    const std::string existing = MakeFile("boot.reg", {});
    // made.reg does not exist and boot.reg does, so both making a file and replacing one are
    // covered.
    for (const std::string& name : {std::string("made.reg"), std::string("boot.reg")}) {
        // New content goes under this name beside the file: for boot.reg it is
        // .boot.reg.kalviron-new in the same folder.
        const std::string replacement = Path("." + name + ".kalviron-new");
        // The link points to a file that does not exist. Writing through it would create victim,
        // which the check after the inner loop would find.
        std::filesystem::create_symlink(Path("victim"), replacement);
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"set", Path(name), "KEN=1"},
              std::vector<std::string>{"save", "--force", Path(name)}}) {
            const ToolRun run = Run(args);
            EXPECT_EQ(run.code, 2) << args[0] << " " << name;
            EXPECT_EQ(run.err, "kalviron-regs: " + Path(name) + ": cannot write: " + replacement +
                                   " is in the way, and is not a leftover this command may "
                                   "remove\n")
                << args[0] << " " << name;
        }
        // is_symlink looks at the link itself, so this shows that neither command removed it.
        EXPECT_TRUE(std::filesystem::is_symlink(replacement));
        EXPECT_FALSE(std::filesystem::exists(Path("victim")));
        // Removes the link and not its target, leaving the folder ready for the next name.
        std::filesystem::remove(replacement);
    }
    EXPECT_FALSE(std::filesystem::exists(Path("made.reg")));
    EXPECT_EQ(ReadFile(existing), RegisterFileOf({}));
}

TEST_F(RegsToolTest, ApplyWritesTheFileWithTheCacheSafeSequence) {
    const std::string boot = MakeFile("boot.reg", kGoodRegisters);
    const ToolRun run = Run({"apply", boot});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "");
    // Unlike set on the processor, apply reads no register first: the file supplies all ten bytes,
    // so the trace starts at cli.
    EXPECT_EQ(access.cpu.Lines(),
              CacheSafeTrace(kGoodRegisters, "00000010", "40000010", "00000010"));
    EXPECT_EQ(ChipRegisters(), kGoodRegisters);  // all eight bits of CCR1 reach the chip
    EXPECT_EQ(ReadFile(boot), RegisterFileOf(kGoodRegisters));
}

TEST_F(RegsToolTest, ApplyOfAnUnusableFileSaysWhyAndTouchesNoRegister) {
    WriteFile(Path("short.reg"), GoodRecord().substr(0, 30));
    WriteFile(Path("empty.reg"), "");
    WriteFile(Path("nine.reg"), Record(9, "\033\033KALVIRON"));
    std::filesystem::create_directory(Path("folder"));
    // Binding a Unix socket to a path creates an entry of type socket there, and that entry stays
    // after the descriptor is closed.
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // copy adds no terminating zero. Leaving out the last byte of the zeroed array makes sure that
    // the path ends with one.
    Path("socket").copy(address.sun_path, sizeof address.sun_path - 1);
    // Without the socket in place its case below would meet a missing file and a different
    // message, so the test stops here on failure.
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(sock);
    struct Case {
        const char* name;
        const char* cause;
    };
    // The 31 bytes in the message are the size a record needs, not the size found: the file of 30
    // bytes and the empty one get the same text.
    const Case cases[] = {
        {"missing.reg", "no such file"},
        {"folder", "not a regular file"},
        {"socket", "not a regular file"},
        {"short.reg", "too short for a register file (31 bytes)"},
        {"empty.reg", "too short for a register file (31 bytes)"},
        {"nine.reg", "no register file signature"},
    };
    for (const Case& c : cases) {
        for (const char* dry : {"", "--dry-run"}) {
            std::vector<std::string> args = {"apply", Path(c.name)};
            if (*dry) args.insert(args.begin() + 1, dry);
            const ToolRun run = Run(args);
            EXPECT_EQ(run.code, 2) << c.name;
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, "kalviron-regs: " + Path(c.name) + ": " + c.cause + "\n");
        }
    }
    // Checked once after the loop: the log adds up over the runs, so an access made by any of them
    // would still be in it.
    EXPECT_TRUE(access.cpu.Lines().empty());
    EXPECT_EQ(access.cpu.State(), ChipState{});
}

TEST_F(RegsToolTest, DryRunPrintsTheExactTraceAndChangesNothing) {
    // A chip that is not at reset: NW set, cache off, other registers holding values.
    ChipState before;
    // 60000011h has bit 30 (CD) and bit 29 (NW) set, along with bits 4 and 0, which must come
    // through unchanged.
    before.cr0 = 0x60000011;
    before.registers[0xC0] = 0x33;
    // C3h is not among the ten mapped registers, so it must neither appear in the trace nor lose
    // its value.
    before.registers[0xC3] = 0x44;
    access.cpu.State() = before;
    const std::string boot = MakeFile("boot.reg", kGoodRegisters);

    const ToolRun run = Run({"apply", "--dry-run", boot});
    EXPECT_EQ(run.code, 0) << run.err;
    // CD is set already, so disabling the cache writes back the value just read. The final write
    // clears CD and NW together: 60000011 becomes 00000011.
    EXPECT_EQ(LinesOf(run.out), CacheSafeTrace(kGoodRegisters, "60000011", "60000011", "00000011"));
    EXPECT_TRUE(access.cpu.Lines().empty());
    // The comparison takes in CR0 and the unmapped C3h as well as the ten registers.
    EXPECT_EQ(access.cpu.State(), before);
    EXPECT_EQ(ReadFile(boot), RegisterFileOf(kGoodRegisters));

    // The real apply then makes exactly those operations.
    ASSERT_EQ(Run({"apply", boot}).code, 0);
    // This holds because the dry run left both the state and the log untouched: the real run
    // starts from the same CR0 and its operations are the first ones logged.
    EXPECT_EQ(access.cpu.Lines(), LinesOf(run.out));
}

// Usage errors are found before any work is done: they return 2, print nothing on standard output,
// and touch neither the chip nor f.reg.
TEST_F(RegsToolTest, UsageErrorsNameTheProblemThenShowTheUsage) {
    MakeFile("f.reg", {});
    struct Case {
        std::vector<std::string> args;
        std::string problem;
    };
    // Command names are matched by case, unlike field names, so SHOW is unknown. An option is
    // checked against its command: --force exists for save but not for apply. A value for --wait
    // may follow as its own argument or after an equals sign, and the message quotes it the same
    // way. --help followed by another argument is taken as a command name.
    const Case cases[] = {
        {{}, "no command"},
        {{"frob"}, "unknown command frob"},
        {{"SHOW"}, "unknown command SHOW"},
        {{"show", "--xml"}, "show: unknown option --xml"},
        {{"apply", "--force", Path("f.reg")}, "apply: unknown option --force"},
        {{"set", "--json", Path("f.reg"), "NC0=1"}, "set: unknown option --json"},
        {{"save"}, "save: too few operands"},
        {{"save", "a", "b"}, "save: too many operands"},
        {{"diff"}, "diff: too few operands"},
        {{"diff", "a", "b", "c"}, "diff: too many operands"},
        {{"set"}, "set: too few operands"},
        {{"set", Path("f.reg")}, "set: no NAME=VALUE"},
        {{"set", Path("f.reg"), "other.reg", "NC0=1"},
         "set: more than one FILE (" + Path("f.reg") +
             " and other.reg); a name with = in it is "
             "./NAME"},
        {{"show", "--wait"}, "show: --wait needs SECONDS"},
        {{"apply", "--wait", "soon", Path("f.reg")}, "apply: --wait soon: not a number of seconds"},
        {{"apply", "--wait=1.", Path("f.reg")}, "apply: --wait 1.: not a number of seconds"},
        {{"apply"}, "apply: too few operands"},
        {{"--help", "show"}, "unknown command --help"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Run(c.args);
        EXPECT_EQ(run.code, 2) << c.problem;
        EXPECT_EQ(run.out, "");
        const Lines lines = LinesOf(run.err);
        // Stops the test before lines[1] is read from a shorter list.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], "kalviron-regs: " + c.problem);
        EXPECT_EQ(lines[1], "usage: kalviron-regs show [--json] [--processor] [FILE...]");
    }
    EXPECT_TRUE(access.cpu.Lines().empty());
    EXPECT_EQ(ReadFile(Path("f.reg")), RegisterFileOf({}));
}

TEST_F(RegsToolTest, HelpVersionAndTheEndOfOptions) {
    ToolRun run = Run({"--help"});
    // Help that was asked for is a success on standard output, whereas the same usage text after
    // an error goes to standard error with code 2.
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(
        run.out.starts_with("usage: kalviron-regs show [--json] [--processor] [FILE...]\n"));
    EXPECT_EQ(run.err, "");
    run = Run({"--version"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "kalviron-regs " + std::string(kVersion) + "\n");

    // After "--" a name that starts with a minus is a file.
    MakeFile("-odd.reg", {0x01});
    const std::filesystem::path here = std::filesystem::current_path();
    // The name has to start with the minus itself. A path from Path() begins with the folder and
    // would not look like an option.
    std::filesystem::current_path(folder.Path());
    run = Run({"show", "--json", "--", "-odd.reg"});
    // The old folder is put back before the checks, so that later tests do not run inside this
    // one's temporary folder.
    std::filesystem::current_path(here);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("\"source\":\"-odd.reg\""), std::string::npos);
}

// A path is taken whole, however long (the dialog's name field holds 40 characters, the
// companion any path the system takes): set, save, show and apply on a name of 200 characters
// in folders of 100.
TEST_F(RegsToolTest, AFileIsNamedByAPathOfAnyLength) {
    // Both folder names stay below the 255 bytes allowed for one part, and together with the file
    // name the path passes 400 characters.
    const std::string deep = Path(std::string(100, 'a') + "/" + std::string(100, 'b'));
    std::filesystem::create_directories(deep);
    // 196 + 4 makes a name of 200. The temporary name adds a dot in front and .kalviron-new
    // behind, 214 in all, which still fits in 255.
    const std::string path = deep + "/" + std::string(196, 'c') + ".reg";
    ToolRun run = Run({"set", path, "KEN=1"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(ReadFile(path), RegisterFileOf({0x08}));
    run = Run({"show", path});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(LinesOf(run.out).at(0), path + ":");
    run = Run({"apply", path});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(ChipRegisters(), (RegisterBytes{0x08}));
    // The file exists by now, so --force is needed. The chip holds the 08h that apply has just
    // written, so saving gives the same bytes again.
    run = Run({"save", "--force", path});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(ReadFile(path), RegisterFileOf({0x08}));
}

}  // namespace

}  // namespace kalviron
