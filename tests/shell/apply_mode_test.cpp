// SPDX-License-Identifier: MIT
// The apply mode end to end: the built program, a temporary state file and trace, and the
// register-file cases.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "kalviron/platform/chip_state.h"
#include "support/kalviron_process.h"
#include "support/register_file_cases.h"

namespace kalviron {

namespace {

using Strings = std::vector<std::string>;

// WriteKVRegs with the good record from a chip at reset, as the trace shows it.
const char kAppliedTrace[] =
    "cli\ncr0 read 00000010\ncr0 write 40000010\ninvd\n"
    "out 22 c0\nout 23 81\nout 22 c1\nout 23 fe\nout 22 c5\nout 23 12\nout 22 c6\nout 23 3a\n"
    "out 22 c8\nout 23 45\nout 22 c9\nout 23 6b\nout 22 cb\nout 23 78\nout 22 cc\nout 23 9c\n"
    "out 22 ce\nout 23 a0\nout 22 cf\nout 23 ff\n"
    "cr0 read 40000010\ncr0 write 00000010\nsti\n";

// Builds the refusal text as it appears on stdout, with the bell first and CR LF last. The name
// goes in unchanged, so a test whose file name holds control bytes must pass the escaped form.
std::string ErrorLine(const std::string& parameter) {
    return "\aError reading file: " + parameter + "\r\n";
}

// GoogleTest builds a new fixture object for each test, so both folders start empty there. Within
// one test the runs share chip, so a loop whose runs write there has to delete the leftovers
// before the next exact check.
class ApplyModeTest : public ::testing::Test {
  protected:
    // Points the program at the state and trace in chip while it runs in folder, which keeps what
    // it writes apart from the register files. A notWritable path also requests a run without
    // permission overrides; the empty default requests neither.
    KalvironRun Run(Strings args, const TempFolder& folder, const std::string& notWritable = "") {
        KalvironOptions options;
        options.args = std::move(args);
        options.folder = folder.Path();
        options.env = {"KALVIRON_CPU_STATE=" + StatePath(), "KALVIRON_CPU_TRACE=" + TracePath()};
        options.withoutPermissionOverrides = !notWritable.empty();
        options.notWritable = notWritable;
        return RunKalviron(options);
    }
    std::string StatePath() const { return chip / "processor"; }
    std::string TracePath() const { return chip / "trace"; }
    std::string Trace() const { return ReadFile(TracePath()); }
    // An empty optional means the bytes do not decode as a chip state, so callers have to check it
    // before they dereference.
    std::optional<ChipState> State() const {
        const std::string bytes = ReadFile(StatePath());
        return DecodeChipState(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }
    // Expects exactly one sequence in the trace. Runs append to the trace, so it has to be absent
    // or empty beforehand. The ASSERT leaves just this helper, and the calling test carries on
    // after it.
    void ExpectApplied(const KalvironRun& run, const std::string& what) const {
        EXPECT_EQ(run.exitCode, 0) << what;
        EXPECT_EQ(run.out, "") << what;
        EXPECT_EQ(run.err, "") << what;
        EXPECT_EQ(Trace(), kAppliedTrace) << what;
        const auto state = State();
        ASSERT_TRUE(state.has_value()) << what;
        // Same order as kGoodRegisters and as the index and value pairs of the trace: position 4
        // is C8h, traced as 45.
        const std::uint8_t indexes[] = {0xC0, 0xC1, 0xC5, 0xC6, 0xC8, 0xC9, 0xCB, 0xCC, 0xCE, 0xCF};
        for (std::size_t i = 0; i < 10; ++i) {
            EXPECT_EQ(state->registers[indexes[i]], kGoodRegisters[i]) << what;
        }
    }
    // No register touched, and the chip not even looked at: no trace and no state file. The
    // interactive program, with no terminal to draw on here, ends with its one line on stderr.
    void ExpectUntouched(const KalvironRun& run, const std::string& out, const std::string& what,
                         bool interactive = false) const {
        EXPECT_EQ(run.exitCode, 0) << what;
        EXPECT_EQ(run.out, out) << what;
        if (interactive) {
            EXPECT_TRUE(run.err.starts_with("kalviron: no terminal")) << what << ": " << run.err;
            // The first newline being the last character means one complete line. With empty text
            // both sides become npos and match, so it is the prefix check above that rejects
            // silence.
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << what << ": " << run.err;
        } else {
            EXPECT_EQ(run.err, "") << what;
        }
        EXPECT_FALSE(std::filesystem::exists(TracePath())) << what;
        EXPECT_FALSE(std::filesystem::exists(StatePath())) << what;
    }

    TempFolder work;  // the program's current folder
    TempFolder chip;  // the simulated processor's files
};

TEST_F(ApplyModeTest, EachRegisterFileIsAppliedWithTheCacheSafeSequenceOrRefusedWithTheLine) {
    for (const RegisterFileCase& c : RegisterFileCases()) {
        if (c.kind == RegisterFileCase::Kind::ReadOnly) continue;  // below
        TempFolder own;
        MakeRegisterFileCase(c, own, "KALVIRON.REG");
        // Left over from an accepted case, the trace would grow to two sequences, and a refused
        // case would seem to have touched the chip. Removing a missing file just returns false, so
        // the first round needs no special treatment.
        std::filesystem::remove(TracePath());
        std::filesystem::remove(StatePath());

        const KalvironRun run = Run({"KALVIRON.REG"}, own);
        ASSERT_FALSE(run.timedOut) << c.what;
        if (c.accepted) {
            ExpectApplied(run, c.what);
        } else {
            ExpectUntouched(run, ErrorLine("KALVIRON.REG"), c.what);
        }
    }
}

// A file the process may not write is refused with the same line as a bad record.
// MakeRegisterFileCase returns the path, which Run hands on as notWritable.
TEST_F(ApplyModeTest, ReadOnlyFileGivesTheErrorLine) {
    for (const RegisterFileCase& c : RegisterFileCases()) {
        if (c.kind != RegisterFileCase::Kind::ReadOnly) continue;
        const std::string path = MakeRegisterFileCase(c, work, "KALVIRON.REG");
        const KalvironRun run = Run({"KALVIRON.REG"}, work, path);
        // Root can write a file whatever its mode bits say, so a run that kept that power would
        // prove nothing here. The skip leaves the test at once, not just this round.
        if (run.setUpFailed) GTEST_SKIP() << "this process cannot give up root's overrides";
        ExpectUntouched(run, ErrorLine("KALVIRON.REG"), c.what);
    }
}

TEST_F(ApplyModeTest, ParametersDecideBetweenApplyingAndTheInteractiveProgram) {
    struct Case {
        Strings args;
        bool dashUpperXExists;
        bool applied;
        // Also selects the kind of check: with applied false, an empty string means that the
        // interactive program is expected, as for "-x", and any other text is the error line.
        std::string out;  // when not applied
    };
    const Case cases[] = {
        {{"-X"}, false, false, ErrorLine("-X")},
        {{"-X"}, true, true, ""},
        {{"-x"}, false, false, ""},  // a file named "-x" exists, and is not read
        {{}, false, false, ""},
        {{"KALVIRON.REG", "KALVIRON.REG"}, false, false, ""},
        {{"-x", "KALVIRON.REG"}, false, false, ""},
        {{"-x KALVIRON.REG"}, false, false, ""},  // one argument holding a blank: two parameters
        {{"KALVIRON.REG "}, false, true, ""},
        {{"", "\tKALVIRON.REG"}, false, true, ""},
        {{"Missing.Reg"}, false, false, ErrorLine("Missing.Reg")},
        {{"kalviron.reg"}, false, false, ErrorLine("kalviron.reg")},  // the name as typed
        {{"KALVIRON"}, false, false, ErrorLine("KALVIRON")},          // no extension added
    };
    for (const auto& c : cases) {
        const std::string what = ::testing::PrintToString(c.args);
        TempFolder own;
        WriteFile(own / "KALVIRON.REG", GoodRecord());
        // A decoy: were "-x" taken as a file name, this good record would be applied and
        // ExpectUntouched would find the trace.
        WriteFile(own / "-x", GoodRecord());
        // The same argument appears with and without its file, so the file's presence alone
        // decides between applying and the error line. Upper case "-X" is thus an ordinary file
        // name.
        if (c.dashUpperXExists) WriteFile(own / "-X", GoodRecord());
        std::filesystem::remove(TracePath());
        std::filesystem::remove(StatePath());

        const KalvironRun run = Run(c.args, own);
        if (c.applied) {
            ExpectApplied(run, what);
        } else {
            ExpectUntouched(run, c.out, what, /*interactive=*/c.out.empty());
        }
    }
}

TEST_F(ApplyModeTest, EndStateIsTheSameWhateverTheChipWasIn) {
    ChipState start;
    start.cr0 = 0x60000010;  // cache disabled, no write-through
    start.cacheValid = false;
    start.interruptsEnabled = false;
    // C2h is not among the ten registers written, so its value has to come through the run
    // unchanged.
    start.registers[0xC2] = 0x42;
    const EncodedChipState bytes = EncodeChipState(start);
    // The iterator pair keeps zero bytes, where a conversion from a C string would stop at the
    // first one.
    WriteFile(StatePath(), std::string(bytes.begin(), bytes.end()));
    WriteFile(work / "KALVIRON.REG", GoodRecord());

    const KalvironRun run = Run({"KALVIRON.REG"}, work);
    EXPECT_EQ(run.exitCode, 0);
    const std::string trace = Trace();
    // Bit 30 is already set, so the first write repeats 60000010 and keeps bit 29. The closing
    // write clears both bits: 60000010 without 60000000 is 00000010, the same end value as from
    // reset.
    EXPECT_TRUE(trace.starts_with("cli\ncr0 read 60000010\ncr0 write 60000010\ninvd\n")) << trace;
    EXPECT_TRUE(trace.ends_with("cr0 read 60000010\ncr0 write 00000010\nsti\n")) << trace;
    const auto end = State();
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->cr0, 0x00000010u);
    EXPECT_TRUE(end->interruptsEnabled);
    EXPECT_TRUE(end->cacheValid);
    EXPECT_EQ(end->registers[0xC2], 0x42);
    EXPECT_EQ(end->registers[0xC0], kGoodRegisters[0]);
}

TEST_F(ApplyModeTest, ApplyingTheSameFileAgainLeavesTheStateFileAlone) {
    WriteFile(work / "KALVIRON.REG", GoodRecord());
    ExpectApplied(Run({"KALVIRON.REG"}, work), "first run");
    struct stat first {};
    // Has to be an ASSERT: if both stat calls failed, the two zeroed structs would have equal
    // inode numbers and the last check would pass.
    ASSERT_EQ(::stat(StatePath().c_str(), &first), 0);

    const KalvironRun again = Run({"KALVIRON.REG"}, work);
    EXPECT_EQ(again.exitCode, 0);
    // The second run writes the registers again and appends its sequence. It reads CR0 as
    // 00000010, the value the first run left, so both halves are identical.
    EXPECT_EQ(Trace(), std::string(kAppliedTrace) + kAppliedTrace);
    struct stat second {};
    ASSERT_EQ(::stat(StatePath().c_str(), &second), 0);
    // An equal inode number shows that the second run put no new file in the old one's place.
    EXPECT_EQ(second.st_ino, first.st_ino);
}

TEST_F(ApplyModeTest, DamagedStateIsOneLineOnStderrAndTheFileIsStillApplied) {
    WriteFile(StatePath(), "not a state");
    WriteFile(work / "KALVIRON.REG", GoodRecord());
    const KalvironRun run = Run({"KALVIRON.REG"}, work);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // The first CR0 read gives 00000010, so an unreadable state counts as a chip at reset instead
    // of ending the run.
    EXPECT_EQ(Trace(), kAppliedTrace);
    // The damaged bytes have been replaced by a state that decodes.
    EXPECT_TRUE(State().has_value());
}

// The parameter holds no blank and no C0 control (they split parameters), but it may hold DEL,
// C1 controls, invisible format characters and bytes that are not UTF-8: those are shown
// escaped in the error line, and the state file's name in the chip's warning likewise, newline
// and escape included.
TEST_F(ApplyModeTest, NamesReachTheTerminalWithTheirControlsEscaped) {
    const KalvironRun missing = Run({"caf\xE9\x7F\xC2\x9B.reg"}, work);
    EXPECT_EQ(missing.exitCode, 0);
    EXPECT_EQ(missing.out, ErrorLine("caf\\xe9\\x7f\\xc2\\x9b.reg"));
    // A right-to-left override would show the rest of the line reversed; a zero-width space
    // hides where the name differs from another.
    const KalvironRun reordered = Run({"rlo\xE2\x80\xAEger.reg\xE2\x80\x8B"}, work);
    EXPECT_EQ(reordered.out, ErrorLine("rlo\\xe2\\x80\\xaeger.reg\\xe2\\x80\\x8b"));

    WriteFile(work / "KALVIRON.REG", GoodRecord());
    KalvironOptions options;
    options.args = {"KALVIRON.REG"};
    options.folder = work.Path();
    options.env = {"KALVIRON_CPU_STATE=" + (chip / "no\n\033[1mfolder/processor")};
    const KalvironRun run = RunKalviron(options);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "kalviron: processor state file " + (chip / "no\\n\\e[1mfolder/processor") +
                           " cannot be written (No such file or directory)\n");
}

// Eight applies at once, each of its own file: the trace is eight whole sequences, each file's
// once, and the state file holds the registers of the sequence traced last.
TEST_F(ApplyModeTest, ConcurrentAppliesStayWholeAndTheLastTracedIsTheState) {
    constexpr int kProcesses = 8;
    for (int i = 0; i < kProcesses; ++i) {
        auto registers = kGoodRegisters;
        // C0h serves as the file's mark: R3 is traced with "out 23 03" where the good record has
        // 81.
        registers[0] = static_cast<std::uint8_t>(i);
        WriteFile(work / ("R" + std::to_string(i)), Record(10, "\033\033KALVIRON", registers));
    }
    std::vector<std::thread> runs;
    // Sized before the threads start, so each one fills its own element without a lock and no
    // reallocation moves the elements.
    std::vector<KalvironRun> results(kProcesses);
    for (int i = 0; i < kProcesses; ++i) {
        // The index is captured by value because the loop changes it while earlier threads may
        // still be reading theirs.
        runs.emplace_back([&, i] {
            results[static_cast<std::size_t>(i)] = Run({"R" + std::to_string(i)}, work);
        });
    }
    for (std::thread& run : runs) run.join();
    for (const KalvironRun& run : results) {
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
    }

    const std::string trace = Trace();
    const std::string sequence = kAppliedTrace;
    // Values are traced as two digits, so the eight sequences have equal length. The loop below
    // relies on this to cut the trace at multiples of that length; interleaved lines would then
    // fail the comparison.
    ASSERT_EQ(trace.size(), kProcesses * sequence.size()) << trace;
    std::set<std::string> seen;
    std::string last;
    for (std::size_t at = 0; at < trace.size(); at += sequence.size()) {
        std::string one = trace.substr(at, sequence.size());
        // Only the byte for C0h differs between the files.
        const std::size_t c0 = sequence.find("out 23 81");
        ASSERT_NE(c0, std::string::npos);
        // "out 23 " is seven characters, so the value's two digits start at c0 + 7. They are kept
        // as the mark, then set back to 81 so that the rest must match exactly.
        last = one.substr(c0 + 7, 2);
        one.replace(c0 + 7, 2, "81");
        EXPECT_EQ(one, sequence);
        seen.insert(last);
    }
    // Eight different marks in eight sequences mean that no file was applied twice or lost.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kProcesses));
    const auto state = State();
    ASSERT_TRUE(state.has_value());
    // Holds only if the processes save the state in the same order as they append to the trace. A
    // last mark of "03" requires C0h to be 3.
    EXPECT_EQ(state->registers[0xC0], std::stoi(last, nullptr, 16));
}

// A warning written after the trace is open must not land in the trace, whichever of the
// standard descriptors the program was started without.
TEST_F(ApplyModeTest, ClosedStandardDescriptorsNeverBecomeTheProgramsFiles) {
    // POSIX gives a newly opened file the lowest free descriptor. Started without 2, a program
    // could get its trace as descriptor 2 and then write its warnings into it.
    const std::vector<int> cases[] = {{2}, {1, 2}, {0, 1, 2}};
    WriteFile(work / "KALVIRON.REG", GoodRecord());
    for (const std::vector<int>& closed : cases) {
        const std::string what = ::testing::PrintToString(closed);
        std::filesystem::remove(TracePath());
        KalvironOptions options;
        options.args = {"KALVIRON.REG"};
        options.folder = work.Path();
        // The state cannot be saved: its warning comes after the trace was written.
        options.env = {"KALVIRON_CPU_STATE=" + (chip / "no-such-folder/processor"),
                       "KALVIRON_CPU_TRACE=" + TracePath()};
        options.closedDescriptors = closed;
        const KalvironRun run = RunKalviron(options);
        EXPECT_EQ(run.exitCode, 0) << what;
        EXPECT_EQ(Trace(), kAppliedTrace) << what;
    }
}

TEST_F(ApplyModeTest, StateFileHasItsDefaultPlaces) {
    struct Case {
        std::string variable;
        std::string path;
    };
    const Case cases[] = {
        {"XDG_STATE_HOME=" + (chip / "xdg"), chip / "xdg/kalviron/processor"},
        {"HOME=" + (chip / "home"), chip / "home/.local/state/kalviron/processor"},
    };
    WriteFile(work / "KALVIRON.REG", GoodRecord());
    for (const auto& c : cases) {
        KalvironOptions options;
        options.args = {"KALVIRON.REG"};
        options.folder = work.Path();
        // Neither the state nor the trace variable is set, so the path has to come from
        // XDG_STATE_HOME or, in the second case, from HOME.
        options.env = {c.variable};
        const KalvironRun run = RunKalviron(options);
        EXPECT_EQ(run.exitCode, 0) << c.variable;
        EXPECT_EQ(run.err, "") << c.variable;
        // The test does not create the folders on the way, so the program has to make them itself,
        // unlike with a state path named outright.
        EXPECT_TRUE(std::filesystem::is_regular_file(c.path)) << c.variable;
    }
}

TEST_F(ApplyModeTest, ErrorLineToAReaderThatHasGoneStillEndsWithCodeZero) {
    KalvironOptions options;
    options.args = {"Missing.Reg"};
    options.folder = work.Path();
    options.env = {"KALVIRON_CPU_STATE=" + StatePath()};
    options.stdoutWithoutReader = true;
    const KalvironRun run = RunKalviron(options);
    // Writing to a pipe without a reader raises SIGPIPE, which ends a process by default. Signal 0
    // shows that the program outlived the write.
    EXPECT_EQ(run.signal, 0) << strsignal(run.signal);
    EXPECT_EQ(run.exitCode, 0);
}

}  // namespace

}  // namespace kalviron
