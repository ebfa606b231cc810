// SPDX-License-Identifier: MIT
#include "kalviron/platform/simulated_processor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/allocation_counter.h"
#include "support/temp_folder.h"

namespace kalviron {

namespace {

// Runs the simulated processor against real files in a temporary folder: a state file that carries
// the chip from one run to the next, a lock beside it and an optional trace. With interrupts on, a
// finished access goes out to the files; with them off, everything is held back until they come on
// again or the object ends. The tests cover saving, damaged and read-only files, warnings, several
// processes sharing one state, and how the paths are chosen. Most use the fixture's Files() and
// open a second processor to see what the first one left.
constexpr std::uint8_t kMap[] = {0xC0, 0xC1, 0xC5, 0xC6, 0xC8, 0xC9, 0xCB, 0xCC, 0xCE, 0xCF};

// Each test gets a folder of its own, so the names "processor" and "trace" can be the same
// everywhere.
class SimulatedProcessorTest : public ::testing::Test {
  protected:
    SimulatedProcessorFiles Files() const {
        return {folder / "processor", false, folder / "trace"};
    }
    std::string Trace() const { return ReadFile(folder / "trace"); }
    // Tells a replaced file from one left alone: a file renamed over the old one brings another
    // inode number. 0 stands for a missing file.
    ino_t StateInode() const {
        struct stat info {};
        return ::stat((folder / "processor").c_str(), &info) == 0 ? info.st_ino : 0;
    }
    bool StateExists() const { return std::filesystem::exists(folder / "processor"); }
    std::size_t FilesInFolder() const {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(folder.Path()),
                          std::filesystem::directory_iterator()));
    }

    TempFolder folder;
};

// Interrupts are still off when the block ends, so it is the end of the first processor that saves
// the state. The second must be made after that.
TEST_F(SimulatedProcessorTest, WhatOneRunWritesTheNextRunReads) {
    {
        SimulatedProcessor cpu(Files());
        cpu.OutByte(0x22, 0xC5);
        cpu.OutByte(0x23, 0xA7);
        cpu.WriteCR0(0x60000010);
        cpu.InvalidateCache();
        cpu.DisableInterrupts();
    }
    SimulatedProcessor next(Files());
    const ChipState& state = next.State();
    EXPECT_EQ(state.registers[0xC5], 0xA7);
    EXPECT_EQ(state.cr0, 0x60000010u);
    EXPECT_FALSE(state.cacheValid);
    EXPECT_FALSE(state.interruptsEnabled);
}

TEST_F(SimulatedProcessorTest, MissingFileIsAChipAtResetAndReadingWritesNothing) {
    {
        SimulatedProcessor cpu(Files());
        EXPECT_EQ(cpu.State(), ChipState{});
        // The index write sets the latch and the data read uses it up again. The chip ends as it
        // began, equal to a reset one, so there is nothing to save.
        cpu.OutByte(0x22, 0xC0);
        EXPECT_EQ(cpu.InByte(0x23), 0x00);
        EXPECT_EQ(cpu.ReadCR0(), 0x10u);
    }
    EXPECT_FALSE(StateExists());
}

TEST_F(SimulatedProcessorTest, StateFileIsReplacedOnlyWhenTheStateChanged) {
    { SimulatedProcessor(Files()).WriteCR0(0x40000010); }
    // The inode is the witness: if the second run wrote the file anew, even with the same
    // contents, the number would change.
    const ino_t first = StateInode();
    ASSERT_NE(first, 0u);
    {
        SimulatedProcessor cpu(Files());
        cpu.OutByte(0x22, 0xC0);
        cpu.InByte(0x23);
        cpu.WriteCR0(0x40000010);  // the value it already holds
    }
    EXPECT_EQ(StateInode(), first);
    { SimulatedProcessor(Files()).WriteCR0(0x00000010); }
    EXPECT_NE(StateInode(), first);  // a new file renamed over the old one
    EXPECT_EQ(FilesInFolder(), 3u);  // the state, its lock and the trace; no temporary left
}

TEST_F(SimulatedProcessorTest, DamagedOrUnusableStateIsOneLineOnStderrAndAReset) {
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
        const char* says;
    };
    // 274 is the right size, so the foreign file passes the size check and fails on its magic. The
    // folder gets another message because it is not read at all and must not be replaced.
    const Case cases[] = {
        {"truncated", [](const std::string& p) { WriteFile(p, "KVPROC01"); },
         " unusable (wrong size), the processor starts from reset\n"},
        {"foreign", [](const std::string& p) { WriteFile(p, std::string(274, 'x')); },
         " unusable (not a state file), the processor starts from reset\n"},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); },
         " is not a regular file; it is left as it is\n"},
    };
    for (const auto& c : cases) {
        TempFolder own;
        const std::string path = own / "processor";
        c.make(path);
        ::testing::internal::CaptureStderr();
        {
            // With no warning handler set, the line goes to stderr with the program's name in
            // front.
            SimulatedProcessor cpu({path, false, ""});
            EXPECT_EQ(cpu.State(), ChipState{}) << c.what;
        }
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, "platform_tests: processor state file " + path + c.says) << c.what;
    }
}

// Reading CR0 changes nothing, so an intact file would be left alone. A damaged one is replaced by
// the reset state all the same, and the next processor loads it without a warning.
TEST_F(SimulatedProcessorTest, DamagedStateIsRepairedAtTheNextFlush) {
    WriteFile(folder / "processor", "garbage");
    ::testing::internal::CaptureStderr();
    {
        SimulatedProcessor cpu(Files());
        cpu.ReadCR0();
    }
    ::testing::internal::GetCapturedStderr();
    SimulatedProcessor next(Files());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(next.State(), ChipState{});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(SimulatedProcessorTest, ReadOnlyStateIsReadButNeverWritten) {
    // A damaged file would be repaired, a changed state saved: read-only does neither.
    for (const char* content : {"garbage", ""}) {
        if (*content == '\0') {
            std::filesystem::remove(folder / "processor");
        } else {
            WriteFile(folder / "processor", content);
        }
        ::testing::internal::CaptureStderr();
        {
            SimulatedProcessorFiles files = Files();
            files.stateReadOnly = true;
            SimulatedProcessor cpu(files);
            EXPECT_EQ(cpu.State(), ChipState{});
            cpu.OutByte(kIndexPort, 0xC0);
            cpu.OutByte(kDataPort, 0x12);
        }
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(ReadFile(folder / "processor"), content);
        EXPECT_EQ(StateExists(), *content != '\0');
    }
}

// A dry run leaves the disk as it found it: no lock file, no folders of the default place.
TEST_F(SimulatedProcessorTest, ReadOnlyMakesNoFile) {
    for (const bool defaultPlace : {false, true}) {
        TempFolder own;
        // The first round gives a path in a folder that exists, the second the default place,
        // whose folders would have to be made. An empty folder afterwards rules out a state, a
        // lock and new folders alike.
        SimulatedProcessorFiles files{own / "state/kalviron/processor", defaultPlace, ""};
        if (!defaultPlace) files.statePath = own / "processor";
        files.stateReadOnly = true;
        {
            SimulatedProcessor cpu(files);
            EXPECT_EQ(cpu.State(), ChipState{});
            cpu.DisableInterrupts();
            cpu.EnableInterrupts();
        }
        EXPECT_TRUE(std::filesystem::is_empty(own.Path())) << "default place: " << defaultPlace;
    }
}

TEST_F(SimulatedProcessorTest, StateThatCannotBeSavedIsReportedOnceAndNeverCrashes) {
    // The folder is missing and may not be made, as the second field is false. Each of the three
    // writes changes the state and so tries to save it, but one line on stderr is all that may
    // come out.
    const std::string path = folder / "no-such-folder/processor";
    ::testing::internal::CaptureStderr();
    {
        SimulatedProcessor cpu({path, false, ""});
        cpu.WriteCR0(0x40000010);
        cpu.WriteCR0(0x00000010);
        cpu.WriteCR0(0x40000010);
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("cannot be written"), std::string::npos) << err;
}

// What has the new state file's name and is no leftover of ours (a link planted there) stays,
// and the one line names it rather than "File exists" of a state that may not exist.
TEST_F(SimulatedProcessorTest, WhatHasTheNewStateFilesNameIsLeftAndNamed) {
    const std::string replacement = folder / ".processor.kalviron-new";
    // The link leads to a file that does not exist. Writing through it would create "victim", so
    // its absence at the end shows that the link was not followed.
    std::filesystem::create_symlink(folder / "victim", replacement);
    SimulatedProcessor cpu({folder / "processor", false, ""});
    std::string warning;
    // The handler gets the line without a newline. Adding one here makes a second warning show up
    // in the comparison.
    cpu.SetWarningHandler([&](std::string_view line) { (warning += line) += "\n"; });
    cpu.WriteCR0(0x40000010);
    EXPECT_EQ(warning, "processor state file " + folder / "processor" + " cannot be written (" +
                           replacement +
                           " is in the way, and is not a leftover this command may remove)\n");
    EXPECT_TRUE(std::filesystem::is_symlink(replacement));
    EXPECT_FALSE(std::filesystem::exists(folder / "victim"));
    EXPECT_FALSE(StateExists());
}

// The same kind of path as in the test of a missing folder, but with the second field true: here
// the folders are made on the way to the first save.
TEST_F(SimulatedProcessorTest, DefaultPlaceGetsItsFoldersMade) {
    const std::string path = folder / "state/kalviron/processor";
    { SimulatedProcessor({path, true, ""}).DisableInterrupts(); }
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

TEST_F(SimulatedProcessorTest, TraceAppendsOneLinePerOperation) {
    // The line that is there beforehand must survive, which shows that the trace is opened for
    // appending.
    WriteFile(folder / "trace", "earlier\n");
    {
        SimulatedProcessor cpu(Files());
        cpu.OutByte(0x22, 0xC6);
        cpu.OutByte(0x23, 0x12);
        cpu.OutByte(0x22, 0xC6);
        cpu.InByte(0x23);
        cpu.ReadCR0();
        cpu.WriteCR0(0x40000010);
        cpu.InvalidateCache();
        cpu.DisableInterrupts();
        cpu.EnableInterrupts();
    }
    EXPECT_EQ(Trace(),
              "earlier\nout 22 c6\nout 23 12\nout 22 c6\nin 23 12\ncr0 read 00000010\n"
              "cr0 write 40000010\ninvd\ncli\nsti\n");
}

// The index write is half an access and stays in memory. The data byte completes it, and both
// lines and the new state go out at once, with the processor still alive, so another one can read
// them.
TEST_F(SimulatedProcessorTest, SingleAccessGoesOutWhenItsDataByteIsDone) {
    SimulatedProcessor cpu(Files());
    cpu.OutByte(0x22, 0xC0);
    EXPECT_EQ(Trace(), "");
    cpu.OutByte(0x23, 0x01);
    EXPECT_EQ(Trace(), "out 22 c0\nout 23 01\n");
    EXPECT_EQ(SimulatedProcessor(Files()).State().registers[0xC0], 0x01);
}

TEST_F(SimulatedProcessorTest, InterruptsOffWindowNeitherWritesNorAllocates) {
    SimulatedProcessor cpu(Files());
    cpu.ReadCR0();  // state loaded, trace open: the program's window starts from here
    const std::string before = Trace();
    // The count is taken into this variable before Trace() and StateExists() are called, since
    // reading files allocates by itself.
    std::size_t allocations = 0;
    {
        CountAllocations count;
        cpu.DisableInterrupts();
        cpu.WriteCR0(cpu.ReadCR0() | 0x40000000);
        cpu.InvalidateCache();
        for (std::uint8_t index : kMap) {
            cpu.OutByte(0x22, index);
            cpu.OutByte(0x23, 0x33);
        }
        // The mask clears bits 30 and 29 and keeps the rest, so CR0 is back at 0x10, the value the
        // last trace line but one must show.
        cpu.WriteCR0(cpu.ReadCR0() & 0x9FFFFFFF);
        allocations = count.Count();
        EXPECT_EQ(Trace(), before);
        EXPECT_FALSE(StateExists());
    }
    EXPECT_EQ(allocations, 0u);
    cpu.EnableInterrupts();
    const std::string after = Trace();
    // One line is from the ReadCR0 before the window. The 27 are cli, a read and a write of CR0,
    // invd, two for each of the ten registers, a read and a write of CR0 again, and sti.
    EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 1 + 27);
    EXPECT_TRUE(after.ends_with("cr0 write 00000010\nsti\n"));
    EXPECT_TRUE(StateExists());
}

TEST_F(SimulatedProcessorTest, NoTraceVariableMeansNoTraceFile) {
    { SimulatedProcessor({folder / "processor", false, ""}).ReadCR0(); }
    EXPECT_FALSE(std::filesystem::exists(folder / "trace"));
}

// A write sequence of the register code: cli, CD set, INVD, the pairs, CD clear, sti.
void WriteSequence(Processor& cpu,
                   std::initializer_list<std::pair<std::uint8_t, std::uint8_t>> pairs) {
    cpu.DisableInterrupts();
    // The value is read and changed rather than set outright, so the other bits of CR0 stay as
    // they are.
    cpu.WriteCR0(cpu.ReadCR0() | 0x40000000);
    cpu.InvalidateCache();
    for (const auto& [index, value] : pairs) {
        cpu.OutByte(0x22, index);
        cpu.OutByte(0x23, value);
    }
    cpu.WriteCR0(cpu.ReadCR0() & 0x9FFFFFFF);
    cpu.EnableInterrupts();
}

// The two accesses belong together: the read uses up the latch the index write sets, so every read
// of a register has to name its index again.
std::uint8_t ReadRegister(Processor& cpu, std::uint8_t index) {
    cpu.OutByte(0x22, index);
    return cpu.InByte(0x23);
}

// Another process writing while this one runs (the dialog open in one terminal, a register file
// applied from another): each access sees it, and a later write sequence keeps it.
TEST_F(SimulatedProcessorTest, EveryAccessSeesWhatOthersWroteSinceTheLast) {
    // Two processors on the same files stand in for two processes. Both stay open throughout, so
    // what one sees of the other must come from the file.
    SimulatedProcessor dialog(Files());
    SimulatedProcessor other(Files());
    EXPECT_EQ(ReadRegister(dialog, 0xC0), 0x00);
    WriteSequence(other, {{0xC0, 0x81}, {0xC5, 0x12}});
    EXPECT_EQ(ReadRegister(dialog, 0xC0), 0x81);
    // The dialog changes just C1, but it saves the whole chip. C0 and C5 survive because it takes
    // up the other's state before it writes.
    WriteSequence(dialog, {{0xC1, 0x01}});
    EXPECT_EQ(other.State().registers[0xC1], 0x01);
    const ChipState state = SimulatedProcessor(Files()).State();
    EXPECT_EQ(state.registers[0xC0], 0x81);  // not written back from a stale copy
    EXPECT_EQ(state.registers[0xC5], 0x12);
    EXPECT_EQ(state.registers[0xC1], 0x01);

    // A state file replaced by a damaged one is one warning, and a chip at reset.
    WriteFile(folder / "processor", "damaged");
    std::vector<std::string> warnings;
    dialog.SetWarningHandler([&](std::string_view w) { warnings.emplace_back(w); });
    // The first read finds the damaged file, warns and goes on from reset. The second finds
    // nothing new and must stay silent.
    EXPECT_EQ(ReadRegister(dialog, 0xC0), 0x00);
    EXPECT_EQ(ReadRegister(dialog, 0xC0), 0x00);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "processor state file " + (folder / "processor") +
                               " unusable (wrong size), the processor starts from reset");
}

// Eight processes each add one to a shared register in a write sequence, 25 times: with every
// sequence whole and each seeing the others' writes, none is lost, and the trace holds the
// sequences one after another in the order the lock gave them.
TEST_F(SimulatedProcessorTest, ConcurrentWriteSequencesStayWholeAndLoseNothing) {
    constexpr int kProcesses = 8;
    constexpr int kRounds = 25;
    constexpr std::uint8_t kShared = 0x10;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must not return into the test program, where it would run the remaining checks
        // and remove the folder, so it leaves by _exit. That call runs no destructors, hence the
        // inner block: the processor has to end, and its files be written, before it.
        if (child == 0) {
            {
                SimulatedProcessor cpu(Files());
                for (int round = 0; round < kRounds; ++round) {
                    // The read has to come after the interrupts are off. From there to
                    // EnableInterrupts the sequence is one whole, so no other process can change
                    // the register between the read and the write of value + 1.
                    cpu.DisableInterrupts();
                    const std::uint8_t value = ReadRegister(cpu, kShared);
                    cpu.OutByte(0x22, kShared);
                    cpu.OutByte(0x23, static_cast<std::uint8_t>(value + 1));
                    // Each child also has a register of its own, 0x20 + p, holding the number of
                    // its latest round. It ends at 25, so the children's writes do not overwrite
                    // each other's registers.
                    cpu.OutByte(0x22, static_cast<std::uint8_t>(0x20 + p));
                    cpu.OutByte(0x23, static_cast<std::uint8_t>(round + 1));
                    cpu.EnableInterrupts();
                }
            }
            ::_exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const ChipState state = SimulatedProcessor(Files()).State();
    EXPECT_EQ(state.registers[kShared], kProcesses * kRounds);
    for (std::size_t p = 0; p < kProcesses; ++p) EXPECT_EQ(state.registers[0x20 + p], kRounds) << p;

    std::istringstream trace(Trace());
    std::vector<std::string> lines;
    for (std::string line; std::getline(trace, line);) lines.push_back(line);
    // A sequence is 8 lines: cli, the index and the read of the shared register, two pairs of
    // writes, and sti.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kProcesses * kRounds * 8));
    for (std::size_t i = 0; i < lines.size(); i += 8) {
        char expected[12];
        std::snprintf(expected, sizeof expected, "in 23 %02x", static_cast<unsigned>(i / 8));
        EXPECT_EQ(lines[i], "cli") << i;
        EXPECT_EQ(lines[i + 2], expected) << i;
        EXPECT_EQ(lines[i + 7], "sti") << i;
    }
}

// The state file named through a symbolic link: the file it leads to is replaced (the link
// stays), and the lock lies beside that file, so every name of it shares one lock.
TEST_F(SimulatedProcessorTest, StateFileBehindASymbolicLinkIsFollowed) {
    struct Case {
        const char* what;
        std::string link;    // the name given
        std::string target;  // the file it leads to, as the link holds it
    };
    std::filesystem::create_directory(folder / "real");
    // The third link leads to the first one, so the cases must run in this order and the first
    // link must stay in place.
    const Case cases[] = {
        {"relative", folder / "relative", "real/processor"},
        {"absolute", folder / "absolute", folder / "real/processor"},
        {"two links", folder / "twice", "relative"},
    };
    const std::string real = folder / "real/processor";
    for (const Case& c : cases) {
        // The target goes before each case, so the link leads nowhere at first and the first
        // sequence has to create the file at its far end. The second sequence then replaces a file
        // that is there.
        std::filesystem::remove(real);
        std::filesystem::create_symlink(c.target, c.link);
        {
            SimulatedProcessor cpu({c.link, false, ""});
            WriteSequence(cpu, {{0xC0, 0x42}});  // the file does not exist yet
            WriteSequence(cpu, {{0xC1, 0x43}});  // it does
        }
        EXPECT_TRUE(std::filesystem::is_symlink(c.link)) << c.what;
        const std::string bytes = ReadFile(real);
        // The file is decoded here without a processor, so the check does not rest on the code
        // that wrote it following the link again.
        const auto state = DecodeChipState(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        ASSERT_TRUE(state.has_value()) << c.what;
        EXPECT_EQ(state->registers[0xC0], 0x42) << c.what;
        EXPECT_EQ(state->registers[0xC1], 0x43) << c.what;
        EXPECT_TRUE(std::filesystem::exists(real + ".lock")) << c.what;
        EXPECT_FALSE(std::filesystem::exists(c.link + ".lock")) << c.what << ": a stray lock";
        EXPECT_EQ(SimulatedProcessor({real, false, ""}).State().registers[0xC1], 0x43) << c.what;
    }
    // A dry run through the link reads the file it leads to, and removes nothing on the way.
    WriteFile(cases[0].link + ".lock", "");
    // The lock planted beside the link is in a place the processor does not use. A read-only run
    // must leave even that file where it is.
    SimulatedProcessorFiles dryRun{cases[0].link, false, ""};
    dryRun.stateReadOnly = true;
    EXPECT_EQ(SimulatedProcessor(dryRun).State().registers[0xC1], 0x43);
    EXPECT_TRUE(std::filesystem::exists(cases[0].link + ".lock"));
}

// A null pointer is a variable that is not set, an empty string one that is set to nothing. Both
// count as absent.
struct LocationCase {
    const char* cpuState;
    const char* xdgStateHome;
    const char* home;
    const char* path;
    bool createFolders;
};

// The first variable names the file itself, and its folders are not made. After it come the state
// folder, taken only as an absolute path, and then the home folder; a path built from these may
// have its folders made. With nothing to go by, the path is empty.
TEST(SimulatedProcessorFilesTest, StatePlaceComesFromTheVariablesInOrder) {
    const LocationCase cases[] = {
        {"/s/cpu", "/x", "/h", "/s/cpu", false},
        {"", "/x", "/h", "/x/kalviron/processor", true},
        {nullptr, "/x", "/h", "/x/kalviron/processor", true},
        {nullptr, "relative", "/h", "/h/.local/state/kalviron/processor", true},
        {nullptr, "", "/h", "/h/.local/state/kalviron/processor", true},
        {nullptr, nullptr, "/h", "/h/.local/state/kalviron/processor", true},
        {nullptr, nullptr, nullptr, "", false},
    };
    for (const auto& c : cases) {
        const auto files = SimulatedProcessorFiles::From(c.cpuState, "/t", c.xdgStateHome, c.home);
        EXPECT_EQ(files.statePath, c.path);
        EXPECT_EQ(files.createStateFolders, c.createFolders) << c.path;
        EXPECT_EQ(files.tracePath, "/t");
    }
    EXPECT_EQ(SimulatedProcessorFiles::From(nullptr, "", nullptr, "/h").tracePath, "");
}

}  // namespace

}  // namespace kalviron
