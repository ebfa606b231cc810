// SPDX-License-Identifier: MIT
// kalviron-regs as a script runs it: the built executable, beside kalviron on the same files and
// the same simulated chip.

#include <gtest/gtest.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/kalviron_process.h"
#include "support/register_file_cases.h"
#include "support/sanitized.h"
#include "support/small_file_system.h"

namespace kalviron {

namespace {

std::size_t FilesIn(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

// Runs a program (argv[0] the binary, in `folder`, with `env`) until it is about to rename a file
// into place, when its temporary file exists, and sends it `sig` there; the rename itself is left
// undone (the system call is skipped), so only the signal decides what stays. The signal that
// ended the program, 0 if none did, or -1 where the program cannot be held so (no ptrace here).
int SignalAtRename(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   const std::string& folder, int sig) {
#if defined(__x86_64__)
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        if (null < 0 || ::dup2(null, 0) < 0 || ::dup2(null, 1) < 0 || ::dup2(null, 2) < 0 ||
            ::chdir(folder.c_str()) != 0 || ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
            ::_exit(125);
        }
        ::raise(SIGSTOP);
        ::execve(args[0], args.data(), envp.data());
        ::_exit(125);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSTOPPED(status)) return -1;
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr,
             PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACEEXEC);
    int deliver = 0;
    bool held = false;
    while (!held && ::ptrace(PTRACE_SYSCALL, child, nullptr, deliver) == 0 &&
           ::waitpid(child, &status, 0) == child && WIFSTOPPED(status)) {
        deliver = 0;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            // A signal of its own goes on to it; the stops of the exec do not.
            if (WSTOPSIG(status) != SIGTRAP) deliver = WSTOPSIG(status);
            continue;
        }
        __ptrace_syscall_info info{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info) <= 0 ||
            info.op != PTRACE_SYSCALL_INFO_ENTRY) {
            continue;
        }
        const auto nr = static_cast<long>(info.entry.nr);
        if (nr != SYS_rename && nr != SYS_renameat && nr != SYS_renameat2) continue;
        user_regs_struct regs{};
        ::ptrace(PTRACE_GETREGS, child, nullptr, &regs);
        regs.orig_rax = static_cast<unsigned long long>(-1);  // no such call: skipped
        ::ptrace(PTRACE_SETREGS, child, nullptr, &regs);
        ::kill(child, sig);
        ::ptrace(PTRACE_DETACH, child, nullptr, 0);
        held = true;
    }
    if (!held) ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    if (!held) return -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
#else
    (void)argv, (void)env, (void)folder, (void)sig;
    return -1;
#endif
}

class RegsProcessTest : public ::testing::Test {
  protected:
    KalvironRun Regs(std::vector<std::string> args, const std::string& chip = "chip") {
        KalvironOptions options;
        options.binary = KALVIRON_REGS_BINARY;
        options.args = std::move(args);
        options.folder = folder.Path();
        options.env = Environment(chip);
        return RunKalviron(options);
    }
    std::vector<std::string> Environment(const std::string& chip) const {
        return {"KALVIRON_CPU_STATE=" + folder / (chip + ".state"),
                "KALVIRON_CPU_TRACE=" + folder / (chip + ".trace")};
    }
    std::string State(const std::string& chip = "chip") const {
        return ReadFile(folder / (chip + ".state"));
    }
    std::string Trace(const std::string& chip = "chip") const {
        return ReadFile(folder / (chip + ".trace"));
    }

    TempFolder folder;
};

// The same files, but for one: kalviron opens a file for reading and writing, kalviron-regs
// only reads it, so a read-only file is applied by kalviron-regs alone.
TEST_F(RegsProcessTest, ApplyAcceptsWhatKalvironAcceptsAndWritesTheSame) {
    for (const RegisterFileCase& c : RegisterFileCases()) {
        TempFolder files;
        const std::string path = MakeRegisterFileCase(c, files, "boot.reg");
        const bool readOnly = c.kind == RegisterFileCase::Kind::ReadOnly;

        KalvironOptions options;
        options.args = {path};
        options.folder = folder.Path();
        options.env = Environment("by-kalviron");
        options.withoutPermissionOverrides = readOnly;
        options.notWritable = readOnly ? path : "";
        const KalvironRun kalviron = RunKalviron(options);

        options.binary = KALVIRON_REGS_BINARY;
        options.args = {"apply", path};
        options.env = Environment("by-regs");
        const KalvironRun regs = RunKalviron(options);

        ASSERT_FALSE(kalviron.setUpFailed || regs.setUpFailed) << c.what;
        const bool accepted = c.accepted || readOnly;
        if (readOnly) {
            EXPECT_EQ(kalviron.out, "\aError reading file: " + path + "\r\n");
            EXPECT_EQ(Trace("by-kalviron"), "");
            // What kalviron does with it once it may be written.
            ::chmod(path.c_str(), 0644);
            options.binary.clear();
            options.args = {path};
            options.env = Environment("by-kalviron");
            options.withoutPermissionOverrides = false;
            ASSERT_EQ(RunKalviron(options).out, "");
        }
        EXPECT_EQ(regs.exitCode, accepted ? 0 : 2) << c.what;
        EXPECT_EQ(regs.out, "") << c.what;
        if (accepted) {
            EXPECT_EQ(regs.err, "") << c.what;
        } else {
            EXPECT_TRUE(regs.err.starts_with("kalviron-regs: " + path + ": ")) << regs.err;
            EXPECT_EQ(regs.err.find('\n'), regs.err.size() - 1) << c.what << ": one line";
        }
        EXPECT_EQ(Trace("by-regs"), Trace("by-kalviron")) << c.what;
        EXPECT_EQ(State("by-regs"), State("by-kalviron")) << c.what;
        EXPECT_EQ(Trace("by-regs").empty(), !accepted) << c.what;
        std::filesystem::remove(folder / "by-kalviron.state");
        std::filesystem::remove(folder / "by-kalviron.trace");
        std::filesystem::remove(folder / "by-regs.state");
        std::filesystem::remove(folder / "by-regs.trace");
    }
}

TEST_F(RegsProcessTest, DryRunPrintsWhatTheApplyThenTracesAndTouchesNothing) {
    WriteFile(folder / "first.reg", Record(10, "\033\033KALVIRON", {0x11, 0x01}));
    ASSERT_EQ(Regs({"apply", "first.reg"}).exitCode, 0);  // a chip not at reset
    const std::string state = State(), trace = Trace();

    WriteFile(folder / "boot.reg", GoodRecord());
    const KalvironRun dry = Regs({"apply", "--dry-run", "boot.reg"});
    EXPECT_EQ(dry.exitCode, 0) << dry.err;
    EXPECT_EQ(dry.err, "");
    EXPECT_EQ(State(), state);
    EXPECT_EQ(Trace(), trace);

    ASSERT_EQ(Regs({"apply", "boot.reg"}).exitCode, 0);
    EXPECT_EQ(trace + dry.out, Trace());

    // From a chip that has never run, no file appears either: no state, no trace, no lock.
    const auto before = FilesIn(folder.Path());
    const KalvironRun fresh = Regs({"apply", "--dry-run", "boot.reg"}, "fresh");
    EXPECT_EQ(fresh.exitCode, 0);
    EXPECT_TRUE(fresh.out.starts_with("cli\ncr0 read 00000010\ncr0 write 40000010\ninvd\n"));
    EXPECT_EQ(FilesIn(folder.Path()), before);

    // Nor at the default place, whose folders a real apply would make.
    TempFolder home;
    KalvironOptions options;
    options.binary = KALVIRON_REGS_BINARY;
    options.args = {"apply", "--dry-run", folder / "boot.reg"};
    options.folder = home.Path();
    options.env = {"HOME=" + home.Path()};
    EXPECT_EQ(RunKalviron(options).out, fresh.out);
    EXPECT_TRUE(std::filesystem::is_empty(home.Path()));
}

// A warning written after the trace is open must not land in the trace, whichever of the
// standard descriptors the program was started without.
TEST_F(RegsProcessTest, ClosedStandardDescriptorsNeverBecomeTheProgramsFiles) {
    WriteFile(folder / "boot.reg", GoodRecord());
    ASSERT_EQ(Regs({"apply", "boot.reg"}, "open").exitCode, 0);
    const std::vector<int> cases[] = {{2}, {1, 2}, {0, 1, 2}};
    for (const std::vector<int>& closed : cases) {
        const std::string what = ::testing::PrintToString(closed);
        std::filesystem::remove(folder / "closed.trace");
        KalvironOptions options;
        options.binary = KALVIRON_REGS_BINARY;
        options.args = {"apply", "boot.reg"};
        options.folder = folder.Path();
        // The state cannot be saved: its warning comes after the trace was written.
        options.env = {"KALVIRON_CPU_STATE=" + (folder / "no-such-folder/processor"),
                       "KALVIRON_CPU_TRACE=" + (folder / "closed.trace")};
        options.closedDescriptors = closed;
        const KalvironRun run = RunKalviron(options);
        EXPECT_EQ(run.exitCode, 2) << what << ": the registers were not kept";
        EXPECT_EQ(Trace("closed"), Trace("open")) << what;
    }
}

// The simulated chip's warnings carry the name of the program that met them.
TEST_F(RegsProcessTest, EachProgramSignsTheChipsWarnings) {
    WriteFile(folder / "boot.reg", GoodRecord());
    struct Case {
        const char* binary;
        std::vector<std::string> args;
        const char* prefix;
        bool writes;  // the processor: only then may it start from reset over the file
    };
    const Case cases[] = {
        {KALVIRON_REGS_BINARY, {"show"}, "kalviron-regs: ", false},
        {KALVIRON_REGS_BINARY, {"apply", "--dry-run", "boot.reg"}, "kalviron-regs: ", false},
        {KALVIRON_REGS_BINARY, {"apply", "boot.reg"}, "kalviron-regs: ", true},
        {KALVIRON_REGS_BINARY, {"set", "KEN=1"}, "kalviron-regs: ", true},
        {KALVIRON_BINARY, {"boot.reg"}, "kalviron: ", true},
    };
    for (const Case& c : cases) {
        WriteFile(folder / "chip.state", "damaged");
        KalvironOptions options;
        options.binary = c.binary;
        options.args = c.args;
        options.folder = folder.Path();
        options.env = {"KALVIRON_CPU_STATE=" + folder / "chip.state"};
        const KalvironRun run = RunKalviron(options);
        const bool writes = c.writes;
        EXPECT_EQ(run.exitCode, writes ? 0 : 2) << c.args[0];
        EXPECT_EQ(run.err, c.prefix + ("processor state file " + folder / "chip.state") +
                               (writes ? " unusable (wrong size), the processor starts from reset\n"
                                       : " unusable (wrong size)\n"))
            << c.args[0];
        EXPECT_EQ(ReadFile(folder / "chip.state") == "damaged", !writes) << c.args[0];
    }
}

// save --force reads the processor while another process applies two files in turn: every saved
// file is one of the two, never a mix of them.
TEST_F(RegsProcessTest, ASaveWhileAnotherProcessAppliesIsOneOfTheFilesWhole) {
    constexpr int kSaves = 30;
    const std::string a = Record(10, "\033\033KALVIRON",
                                 {0x01, 0x01, 0x0A, 0x06, 0x0B, 0x03, 0x0C, 0x04, 0x0D, 0x05});
    const std::string b = Record(10, "\033\033KALVIRON",
                                 {0xF0, 0x00, 0x50, 0xF9, 0x60, 0xE8, 0x70, 0xD7, 0x80, 0xC6});
    WriteFile(folder / "a.reg", a);
    WriteFile(folder / "b.reg", b);
    ASSERT_EQ(Regs({"apply", "a.reg"}).exitCode, 0);
    std::atomic<bool> saving{true};
    std::thread applier([&] {
        for (int i = 0; saving; ++i) Regs({"apply", i % 2 == 0 ? "b.reg" : "a.reg"});
    });
    int torn = 0, same[2] = {0, 0};
    for (int i = 0; i < kSaves; ++i) {
        ASSERT_EQ(Regs({"save", "--force", "saved.reg"}).exitCode, 0);
        const std::string saved = ReadFile(folder / "saved.reg").substr(21);
        if (saved == a.substr(21)) {
            ++same[0];
        } else if (saved == b.substr(21)) {
            ++same[1];
        } else {
            ++torn;
        }
    }
    saving = false;
    applier.join();
    EXPECT_EQ(torn, 0) << "of " << kSaves << " saves (" << same[0] << " A, " << same[1] << " B)";
}

// An apply whose registers the chip could not keep (its state file on a full disk, or no
// descriptor left to read the state by) took no effect: kalviron-regs fails with the chip's line,
// while the apply mode of kalviron still ends with 0 after the same line.
TEST_F(RegsProcessTest, AnApplyTheChipCannotKeepFails) {
    SmallFileSystem disk;
    if (!disk.Mounted()) GTEST_SKIP() << "no small file system can be mounted here";
    WriteFile(folder / "boot.reg", GoodRecord());
    const std::string state = disk / "chip.state";
    struct Case {
        const char* what;
        bool fullDisk;
        rlim_t descriptors;  // 0: no limit set
        const char* failure;
    };
    const Case cases[] = {
        {"full disk", true, 0, "cannot be written (No space left on device)"},
        {"four descriptors", false, 4, "cannot be written (Too many open files)"},
    };
    for (const Case& c : cases) {
        // The sanitizers' run time itself fails with four descriptors.
        if (kSanitized && c.descriptors != 0) continue;
        std::filesystem::remove(disk / "filler");
        if (c.fullDisk) WriteFile(disk / "filler", std::string(4096, 'x'));
        KalvironOptions options;
        options.folder = folder.Path();
        options.env = {"KALVIRON_CPU_STATE=" + state};
        if (c.descriptors != 0) options.limits = {{RLIMIT_NOFILE, c.descriptors}};
        const std::string line = "processor state file " + state + " " + c.failure + "\n";

        options.binary = KALVIRON_REGS_BINARY;
        options.args = {"apply", "boot.reg"};
        const KalvironRun regs = RunKalviron(options);
        ASSERT_FALSE(regs.setUpFailed) << c.what;
        EXPECT_EQ(regs.exitCode, 2) << c.what;
        EXPECT_EQ(regs.out, "") << c.what;
        EXPECT_TRUE(regs.err.ends_with("kalviron-regs: " + line)) << c.what << ": " << regs.err;

        options.binary = KALVIRON_BINARY;
        options.args = {"boot.reg"};
        const KalvironRun kalviron = RunKalviron(options);
        EXPECT_EQ(kalviron.exitCode, 0) << c.what;
        EXPECT_EQ(kalviron.out, "") << c.what;
        EXPECT_TRUE(kalviron.err.ends_with("kalviron: " + line)) << c.what << ": " << kalviron.err;

        // Nothing of either apply reached the chip.
        std::filesystem::remove(disk / "filler");
        EXPECT_FALSE(std::filesystem::exists(state)) << c.what;
        options.binary = KALVIRON_REGS_BINARY;
        options.args = {"diff", "boot.reg"};
        options.limits.clear();
        EXPECT_EQ(RunKalviron(options).exitCode, 1) << c.what;
        std::filesystem::remove(state);
    }
}

// A state file that is there but cannot be read (here: no permission) may hold any state: the
// chip says so in one line, every command of kalviron-regs that reaches the chip fails without
// making up registers, kalviron's apply mode still ends with 0, and nothing is saved over it.
TEST_F(RegsProcessTest, AStateFileThatCannotBeReadIsAFailureNeverAReset) {
    WriteFile(folder / "boot.reg", GoodRecord());
    WriteFile(folder / "other.reg",
              Record(10, "\033\033KALVIRON", {0xF0, 0x00, 0x50, 0xF9, 0x60, 0xE8, 0x70, 0xD7}));
    ASSERT_EQ(Regs({"apply", "other.reg"}).exitCode, 0);
    const std::string state = folder / "chip.state";
    const std::string kept = State();
    ::chmod(state.c_str(), 0);
    struct Case {
        const char* binary;
        std::vector<std::string> args;
        int code;
        const char* prefix;
    };
    const Case cases[] = {
        {KALVIRON_REGS_BINARY, {"apply", "boot.reg"}, 2, "kalviron-regs: "},
        {KALVIRON_REGS_BINARY, {"apply", "--dry-run", "boot.reg"}, 2, "kalviron-regs: "},
        {KALVIRON_REGS_BINARY, {"show"}, 2, "kalviron-regs: "},
        {KALVIRON_REGS_BINARY, {"diff", "boot.reg"}, 2, "kalviron-regs: "},
        {KALVIRON_REGS_BINARY, {"save", "--force", "saved.reg"}, 2, "kalviron-regs: "},
        {KALVIRON_REGS_BINARY, {"check"}, 2, "kalviron-regs: "},
        {KALVIRON_BINARY, {"boot.reg"}, 0, "kalviron: "},
    };
    for (const Case& c : cases) {
        KalvironOptions options;
        options.binary = c.binary;
        options.args = c.args;
        options.folder = folder.Path();
        options.env = {"KALVIRON_CPU_STATE=" + state};
        options.withoutPermissionOverrides = true;
        options.notWritable = state;
        const KalvironRun run = RunKalviron(options);
        ASSERT_FALSE(run.setUpFailed) << c.args[0];
        EXPECT_EQ(run.exitCode, c.code) << c.args[0];
        EXPECT_EQ(run.out, "") << c.args[0];
        EXPECT_EQ(run.err, c.prefix + ("processor state file " + state) +
                               " cannot be read (Permission denied)\n")
            << c.args[0];
        EXPECT_FALSE(std::filesystem::exists(folder / "saved.reg")) << c.args[0];
        EXPECT_TRUE(TemporaryFilesIn(folder.Path()).empty()) << c.args[0];
        ::chmod(state.c_str(), 0600);
        EXPECT_EQ(State(), kept) << c.args[0] << ": the state was saved over";
        ::chmod(state.c_str(), 0);
    }
}

// Nine sets at once on one file, each of its own bit: every bit ends up set, round after round.
// Saves of one new name at once: one makes the file, the others are told it exists.
TEST_F(RegsProcessTest, ParallelWritersOfOneFileLoseNothingAndOneNewFileWins) {
    const std::vector<std::string> bits = {"NC0",  "NC1", "A20M", "KEN",    "FLUSH",
                                           "BARB", "CO",  "RPL",  "SUSPEND"};
    constexpr int kRounds = 6;
    int lossy = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::filesystem::remove(folder / "f.reg");
        std::vector<std::thread> writers;
        for (const std::string& bit : bits) {
            writers.emplace_back([&, bit] { Regs({"set", "f.reg", bit + "=1"}); });
        }
        for (std::thread& w : writers) w.join();
        const std::string record = ReadFile(folder / "f.reg");
        lossy += record != Record(10, "\033\033KALVIRON", {0xFF, 0x01});
    }
    EXPECT_EQ(lossy, 0) << "of " << kRounds << " rounds lost a bit";

    std::vector<int> codes(6, -1);
    std::vector<std::thread> savers;
    for (int& code : codes) {
        savers.emplace_back([&] { code = Regs({"save", "new.reg"}).exitCode; });
    }
    for (std::thread& s : savers) s.join();
    EXPECT_EQ(std::ranges::count(codes, 0), 1);
    EXPECT_EQ(std::ranges::count(codes, 2), static_cast<long>(codes.size()) - 1);
    EXPECT_EQ(ReadFile(folder / "new.reg").size(), 31u);
}

// A signal that ends a program while it writes a file (a register file, or the simulated chip's
// state): TERM, HUP and INT remove the temporary file first; what kill -9 leaves is removed by
// the next write of the same file.
TEST_F(RegsProcessTest, ASignalDuringAWriteLeavesNoTemporaryFile) {
    WriteFile(folder / "boot.reg", GoodRecord());
    struct Case {
        const char* what;
        std::vector<std::string> argv;
    };
    const Case cases[] = {
        {"save --force", {KALVIRON_REGS_BINARY, "save", "--force", "boot.reg"}},
        {"set", {KALVIRON_REGS_BINARY, "set", "boot.reg", "NC1=1"}},
        {"apply, the state", {KALVIRON_REGS_BINARY, "apply", "boot.reg"}},
        {"kalviron FILE, the state", {KALVIRON_BINARY, "boot.reg"}},
    };
    for (const Case& c : cases) {
        for (const int sig : {SIGTERM, SIGHUP, SIGINT, SIGKILL}) {
            const std::string what = std::string(c.what) + ", " + strsignal(sig);
            std::filesystem::remove(folder / "chip.state");  // so that an apply changes it
            const int ended = SignalAtRename(c.argv, Environment("chip"), folder.Path(), sig);
            if (ended < 0) GTEST_SKIP() << "a program cannot be held at its rename here";
            EXPECT_EQ(ended, sig) << what;
            if (sig != SIGKILL) {
                EXPECT_EQ(TemporaryFilesIn(folder.Path()), std::vector<std::string>{}) << what;
                continue;
            }
            EXPECT_EQ(TemporaryFilesIn(folder.Path()).size(), 1u) << what;
            ASSERT_EQ(Regs({"set", "other.reg", "NC0=1"}).exitCode, 0);
            EXPECT_EQ(TemporaryFilesIn(folder.Path()).size(), 1u) << what << ": not that file's";
            KalvironOptions again;
            again.binary = c.argv[0];
            again.args.assign(c.argv.begin() + 1, c.argv.end());
            again.folder = folder.Path();
            again.env = Environment("chip");
            std::filesystem::remove(folder / "chip.state");
            ASSERT_EQ(RunKalviron(again).exitCode, 0) << what;
            EXPECT_EQ(TemporaryFilesIn(folder.Path()), std::vector<std::string>{}) << what;
            WriteFile(folder / "boot.reg", GoodRecord());  // as the signalled writes left it
        }
    }
    EXPECT_EQ(ReadFile(folder / "boot.reg"), GoodRecord());
}

TEST_F(RegsProcessTest, ScriptsTestTheExitCodes) {
    ASSERT_EQ(Regs({"set", "boot.reg", "NC1=1", "NCR2=0A0000:128K"}).exitCode, 0);
    KalvironRun run = Regs({"diff", "boot.reg"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "NC1: 1 -> 0\nNCR2: 0A0000 128K -> 000000 disabled\n");

    ASSERT_EQ(Regs({"apply", "boot.reg"}).exitCode, 0);
    run = Regs({"diff", "boot.reg"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");

    ASSERT_EQ(Regs({"save", "copy.reg"}).exitCode, 0);
    EXPECT_EQ(ReadFile(folder / "copy.reg"), ReadFile(folder / "boot.reg"));

    run = Regs({"diff", "missing.reg"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "kalviron-regs: missing.reg: no such file\n");

    run = Regs({"bogus"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.starts_with("kalviron-regs: unknown command bogus\nusage: "));
}

}  // namespace

}  // namespace kalviron
