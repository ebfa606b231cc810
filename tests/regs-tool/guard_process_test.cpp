// SPDX-License-Identifier: MIT
// kalviron-regs as processes on what a careful administrator tries: odd state paths, damaged
// states, locks held by others, read-only folders and a second user.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/kalviron_process.h"
#include "support/lock_holder.h"
#include "support/register_file_cases.h"

namespace kalviron {

namespace {

using namespace std::chrono_literals;

std::set<std::string> Entries(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        names.insert(e.path().filename().string());
    }
    return names;
}

// What tells one directory entry from another, and a changed one from how it was.
struct Entry {
    bool exists = false;
    mode_t mode = 0;
    ino_t inode = 0;
    timespec modified{};
    friend bool operator==(const Entry& a, const Entry& b) {
        return a.exists == b.exists && a.mode == b.mode && a.inode == b.inode &&
               a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec;
    }
};

Entry EntryOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return {};
    return {true, info.st_mode, info.st_ino, info.st_mtim};
}

class GuardProcessTest : public ::testing::Test {
  protected:
    KalvironRun Run(const std::string& binary, std::vector<std::string> args) const {
        KalvironOptions options;
        options.binary = binary;
        options.args = std::move(args);
        options.folder = folder.Path();
        options.env = {"KALVIRON_CPU_STATE=" + state};
        return RunKalviron(options);
    }
    KalvironRun Regs(std::vector<std::string> args) const {
        return Run(KALVIRON_REGS_BINARY, std::move(args));
    }

    TempFolder folder;
    std::string state = folder / "chip.state";
};

// Every command that reaches the processor, as kalviron-regs arguments (empty: kalviron FILE).
const std::vector<std::vector<std::string>>& ProcessorCommands() {
    static const std::vector<std::vector<std::string>> commands = {
        {"show"},
        {"diff", "boot.reg"},
        {"save", "--force", "saved.reg"},
        {"save", "new.reg"},
        {"set", "KEN=1"},
        {"set", "--dry-run", "KEN=1"},
        {"apply", "boot.reg"},
        {"apply", "--dry-run", "boot.reg"},
        {"map"},
        {"explain", "0A0000"},
        {"check"},
        {},
    };
    return commands;
}

// A device, FIFO, socket, folder or a link to one named as the state is refused by every
// command in one line, and left exactly as it was: nothing renamed over it, no lock beside it.
TEST_F(GuardProcessTest, AStatePathThatIsNoRegularFileIsLeftAsItIs) {
    struct Case {
        const char* what;
        bool (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"a FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
        {"a folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0700) == 0; }},
        {"a device",
         [](const std::string& p) {
             // The null device's numbers; a link to it where no node may be made.
             return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0 ||
                    ::symlink("/dev/null", p.c_str()) == 0;
         }},
        {"a socket",
         [](const std::string& p) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             if (p.size() >= sizeof address.sun_path) return false;
             p.copy(address.sun_path, p.size());
             const bool bound =
                 ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
             ::close(fd);
             return bound;
         }},
        {"a link to a FIFO",
         [](const std::string& p) {
             return ::mkfifo((p + "-fifo").c_str(), 0600) == 0 &&
                    ::symlink((p + "-fifo").c_str(), p.c_str()) == 0;
         }},
    };
    WriteFile(folder / "boot.reg", GoodRecord());
    for (const Case& c : cases) {
        ASSERT_TRUE(c.make(state)) << c.what;
        const std::set<std::string> before = Entries(folder.Path());
        const Entry entry = EntryOf(state);
        for (const std::vector<std::string>& command : ProcessorCommands()) {
            const bool regs = !command.empty();
            const std::string what = std::string(c.what) + ": " + (regs ? command[0] : "kalviron");
            const KalvironRun run = regs ? Regs(command) : Run(KALVIRON_BINARY, {"boot.reg"});
            EXPECT_EQ(run.exitCode, regs ? 2 : 0) << what;
            EXPECT_EQ(run.out, "") << what;
            EXPECT_EQ(run.err, std::string(regs ? "kalviron-regs: " : "kalviron: ") +
                                   "processor state file " + state +
                                   " is not a regular file; it is left as it is\n")
                << what;
            EXPECT_EQ(EntryOf(state), entry) << what;
            EXPECT_EQ(Entries(folder.Path()), before) << what;
        }
        std::filesystem::remove_all(state);
        std::filesystem::remove(state + "-fifo");
    }
}

// The commands that only read the processor report a damaged state and leave it as it is; only
// those that write the processor start it from reset over it.
TEST_F(GuardProcessTest, ADamagedStateIsNeverWrittenByTheCommandsThatOnlyRead) {
    WriteFile(folder / "boot.reg", GoodRecord());
    for (const std::vector<std::string>& command : ProcessorCommands()) {
        const bool writes = command.empty() ||
                            (command[0] == "apply" && command[1] == "boot.reg") ||
                            (command[0] == "set" && command[1] == "KEN=1");
        std::string what = command.empty() ? "kalviron" : "";
        for (const std::string& word : command) what += word + " ";
        WriteFile(state, "damaged");
        const Entry entry = EntryOf(state);
        const KalvironRun run =
            command.empty() ? Run(KALVIRON_BINARY, {"boot.reg"}) : Regs(command);
        const std::string line = "processor state file " + state + " unusable (wrong size)";
        if (writes) {
            EXPECT_EQ(run.exitCode, 0) << what << ": " << run.err;
            EXPECT_TRUE(run.err.ends_with(line + ", the processor starts from reset\n")) << what;
            EXPECT_NE(ReadFile(state), "damaged") << what;
            continue;
        }
        EXPECT_EQ(run.exitCode, 2) << what;
        EXPECT_EQ(run.out, "") << what;
        EXPECT_EQ(run.err, "kalviron-regs: " + line + "\n") << what;
        EXPECT_EQ(EntryOf(state), entry) << what;
        EXPECT_EQ(ReadFile(state), "damaged") << what;
        EXPECT_FALSE(std::filesystem::exists(folder / "saved.reg")) << what;
        EXPECT_FALSE(std::filesystem::exists(folder / "new.reg")) << what;
    }
}

// After any sequence of writes and refusals, the folder holds the user's files and nothing
// else: no lock file, no temporary file, nothing made through a link planted by someone else.
TEST_F(GuardProcessTest, NothingIsLeftBesideTheUsersFiles) {
    state = folder / "chip/processor";  // the chip's own folder, apart
    std::filesystem::create_directory(folder / "chip");
    WriteFile(folder / "boot.reg", GoodRecord());
    WriteFile(folder / "long.reg", GoodRecord() + "tail");
    // Planted as another user would: the old lock name, and a replacement name of another file.
    std::filesystem::create_symlink(folder / "victim", folder / "boot.reg.lock");
    std::filesystem::create_symlink(folder / "victim", folder / ".other.reg.kalviron-new");
    const std::set<std::string> planted = {"boot.reg.lock", ".other.reg.kalviron-new"};
    const std::vector<std::vector<std::string>> sequence = {
        {"set", "boot.reg", "NC1=1"},
        {"set", "boot.reg", "NC1=2"},
        {"set", "long.reg", "NC1=1"},
        {"set", "made.reg", "KEN=1"},
        {"set", "--dry-run", "dry.reg", "KEN=1"},
        {"save", "boot.reg"},
        {"save", "--force", "boot.reg"},
        {"save", "saved.reg"},
        {"apply", "boot.reg"},
        {"set", "KEN=1"},
        {"set", "/dev/null", "KEN=1"},
        {"save", "--force", "/dev/null"},
        {"set", "NCR1=:4K"},
    };
    // A lock beside /dev/null would be there already if an older build had made one.
    const Entry nullLock = EntryOf("/dev/null.lock");
    for (const std::vector<std::string>& command : sequence) Regs(command);
    ASSERT_EQ(Run(KALVIRON_BINARY, {"boot.reg"}).exitCode, 0);
    std::set<std::string> expected = {"boot.reg", "long.reg", "made.reg", "saved.reg", "chip"};
    expected.insert(planted.begin(), planted.end());
    EXPECT_EQ(Entries(folder.Path()), expected);
    EXPECT_FALSE(std::filesystem::exists(folder / "victim"));
    EXPECT_EQ(EntryOf("/dev/null.lock"), nullLock);
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    EXPECT_EQ(ReadFile(folder / "long.reg"), GoodRecord() + "tail");
    // The chip keeps its state and its lock in a folder of its own.
    EXPECT_EQ(Entries(folder / "chip"), (std::set<std::string>{"processor", "processor.lock"}));

    // A link planted under the chip's lock name makes nothing where it points.
    std::filesystem::create_directory(folder / "chip2");
    std::filesystem::create_symlink(folder / "victim", folder / "chip2/processor.lock");
    state = folder / "chip2/processor";
    EXPECT_EQ(Regs({"set", "KEN=1"}).exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "victim"));
}

// Anyone who can read a file can hold its lock: every wait is bounded, then one line says so
// and nothing has changed.
TEST_F(GuardProcessTest, ALockHeldByAnotherProcessIsWaitedForABoundedTime) {
    WriteFile(folder / "boot.reg", GoodRecord());
    ASSERT_EQ(Regs({"apply", "boot.reg"}).exitCode, 0);
    const std::string boot = ReadFile(folder / "boot.reg");
    const std::string chip = ReadFile(state);
    struct Case {
        const char* locked;  // in the folder
        int kind;
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {"boot.reg", LOCK_SH, {"set", "--wait", "0.3", "boot.reg", "NC0=0"}, "boot.reg"},
        {"boot.reg", LOCK_EX, {"set", "--wait=0.3", "boot.reg", "NC0=0"}, "boot.reg"},
        {"boot.reg", LOCK_EX, {"show", "--wait", "0.3", "boot.reg"}, "boot.reg"},
        {"boot.reg", LOCK_EX, {"save", "--force", "--wait", "0.3", "boot.reg"}, "boot.reg"},
        {"boot.reg", LOCK_EX, {"apply", "--wait", "0.3", "boot.reg"}, "boot.reg"},
        {"chip.state", LOCK_SH, {"set", "--wait", "0.3", "KEN=0"}, nullptr},
        {"chip.state", LOCK_SH, {"show", "--wait", "0.3"}, nullptr},
    };
    for (const Case& c : cases) {
        const pid_t holder = HoldLock(folder / c.locked, c.kind);
        ASSERT_GT(holder, 0);
        const auto start = std::chrono::steady_clock::now();
        const KalvironRun run = Regs(c.args);
        const auto took = std::chrono::steady_clock::now() - start;
        StopHolder(holder);
        const std::string what = c.args[0] + " with " + c.locked;
        EXPECT_EQ(run.exitCode, 2) << what;
        EXPECT_GE(took, 300ms) << what;
        EXPECT_LT(took, 4s) << what;
        const std::string line =
            c.says != nullptr ? std::string(c.says) : "processor state file " + state;
        EXPECT_EQ(run.err, "kalviron-regs: " + line + " is locked by another process\n") << what;
        EXPECT_EQ(ReadFile(folder / "boot.reg"), boot) << what;
        EXPECT_EQ(ReadFile(state), chip) << what;
    }
}

// Sets on the processor at once, each of its own bit: the read-modify-write is one hold of the
// processor's lock, so no set loses another's field.
TEST_F(GuardProcessTest, ParallelSetsOnTheProcessorLoseNoField) {
    const std::vector<std::string> bits = {"NC0",  "NC1", "A20M", "KEN",    "FLUSH",
                                           "BARB", "CO",  "RPL",  "SUSPEND"};
    std::vector<std::thread> setters;
    std::atomic<int> failed{0};
    for (const std::string& bit : bits) {
        setters.emplace_back([&, bit] { failed += Regs({"set", bit + "=1"}).exitCode != 0; });
    }
    for (std::thread& t : setters) t.join();
    EXPECT_EQ(failed.load(), 0);
    ASSERT_EQ(Regs({"save", "saved.reg"}).exitCode, 0);
    EXPECT_EQ(ReadFile(folder / "saved.reg"), Record(10, "\033\033KALVIRON", {0xFF, 0x01}));
}

// Output that cannot be written is an error, not a silent success.
TEST_F(GuardProcessTest, OutputThatCannotBeWrittenIsExit2WithOneLine) {
    WriteFile(folder / "boot.reg", GoodRecord());
    struct Case {
        const char* what;
        std::vector<int> closed;
        const char* stdoutPath;
        const char* reason;
    };
    const Case cases[] = {
        {"closed", {1}, "", "Bad file descriptor"},
        {"full", {}, "/dev/full", "No space left on device"},
    };
    for (const Case& c : cases) {
        KalvironOptions options;
        options.binary = KALVIRON_REGS_BINARY;
        options.args = {"show", "boot.reg"};
        options.folder = folder.Path();
        options.closedDescriptors = c.closed;
        options.stdoutPath = c.stdoutPath;
        const KalvironRun run = RunKalviron(options);
        EXPECT_EQ(run.exitCode, 2) << c.what;
        EXPECT_EQ(run.err,
                  std::string("kalviron-regs: cannot write the output: ") + c.reason + "\n")
            << c.what;
    }
}

// Under a file-size limit of 0 (ulimit -f 0) every write fails with EFBIG and takes the error
// path: no program ends by SIGXFSZ, no temporary file stays, the old files are as they were.
// (The limit holds for the captured stderr too, so its line is not looked at here.)
TEST_F(GuardProcessTest, AFileSizeLimitIsAWriteErrorNotTheEnd) {
    WriteFile(folder / "boot.reg", GoodRecord());
    struct Case {
        const char* binary;
        std::vector<std::string> args;
        int exitCode;
    };
    const Case cases[] = {
        {KALVIRON_REGS_BINARY, {"set", "boot.reg", "NC1=1"}, 2},
        {KALVIRON_REGS_BINARY, {"save", "--force", "boot.reg"}, 2},
        {KALVIRON_REGS_BINARY, {"save", "new.reg"}, 2},
        {KALVIRON_REGS_BINARY, {"apply", "boot.reg"}, 2},  // the state cannot be kept
        {KALVIRON_REGS_BINARY, {"set", "KEN=1"}, 2},
        {KALVIRON_REGS_BINARY, {"show", "boot.reg"}, 2},  // its output cannot be written
        {KALVIRON_BINARY, {"boot.reg"}, 0},
    };
    for (const Case& c : cases) {
        KalvironOptions options;
        options.binary = c.binary;
        options.args = c.args;
        options.folder = folder.Path();
        options.env = {"KALVIRON_CPU_STATE=" + folder / "chip.state"};
        options.limits = {{RLIMIT_FSIZE, 0}};
        const KalvironRun run = RunKalviron(options);
        const std::string what = c.args[0];
        ASSERT_FALSE(run.setUpFailed) << what;
        EXPECT_EQ(run.signal, 0) << what;
        EXPECT_EQ(run.exitCode, c.exitCode) << what;
        EXPECT_EQ(TemporaryFilesIn(folder.Path()), std::vector<std::string>{}) << what;
    }
    EXPECT_EQ(ReadFile(folder / "boot.reg"), GoodRecord());
    EXPECT_FALSE(std::filesystem::exists(folder / "new.reg"));
    EXPECT_FALSE(std::filesystem::exists(folder / "chip.state"));
}

// 40 sets and 60 shows at once, as a user who may write the file but not its folder: the file is
// written in place, under its lock, so no command fails and no show sees a short file.
TEST_F(GuardProcessTest, ParallelSetsAndShowsInAReadOnlyFolderNeverSeeAShortFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to run the commands as the user nobody";
    constexpr uid_t kNobody = 65534;
    constexpr gid_t kNoGroup = 65534;
    const std::string file = folder / "boot.reg";
    WriteFile(file, GoodRecord());
    ASSERT_EQ(::chown(file.c_str(), kNobody, kNoGroup), 0);
    ::chmod(folder.Path().c_str(), 0755);  // nobody may read the folder, not add to it
    const std::vector<std::string> bits = {"NC0",  "NC1", "A20M", "KEN",    "FLUSH",
                                           "BARB", "CO",  "RPL",  "SUSPEND"};
    const auto asNobody = [&](std::vector<std::string> args) {
        KalvironOptions options;
        options.binary = KALVIRON_REGS_BINARY;
        options.args = std::move(args);
        options.folder = folder.Path();
        options.env = {"KALVIRON_CPU_STATE=" + state};
        options.runAsUser = kNobody;
        options.runAsGroup = kNoGroup;
        return RunKalviron(options);
    };
    std::atomic<int> failedSets{0}, failedShows{0};
    std::vector<std::string> faults;
    std::mutex faultsLock;
    std::vector<std::thread> runs;
    for (int i = 0; i < 100; ++i) {
        runs.emplace_back([&, i] {
            const bool set = i % 5 < 2;  // 40 sets among 60 shows
            const KalvironRun run =
                set ? asNobody({"set", "--wait", "30", "boot.reg",
                                bits[static_cast<std::size_t>(i) % bits.size()] + "=1"})
                    : asNobody({"show", "--wait", "30", "boot.reg"});
            if (run.exitCode == 0 && (set || run.out.starts_with("boot.reg:\n"))) return;
            (set ? failedSets : failedShows)++;
            const std::lock_guard<std::mutex> hold(faultsLock);
            faults.push_back(run.err.empty() ? run.out : run.err);
        });
    }
    for (std::thread& t : runs) t.join();
    ASSERT_FALSE(asNobody({"show", "boot.reg"}).setUpFailed);
    EXPECT_EQ(failedSets.load(), 0) << (faults.empty() ? "" : faults.front());
    EXPECT_EQ(failedShows.load(), 0) << (faults.empty() ? "" : faults.front());
    // Every set kept its bit, and the file is one record.
    std::string expected = GoodRecord();
    expected[21] = '\xFF';
    expected[22] = static_cast<char>(expected[22] | 0x01);
    EXPECT_EQ(ReadFile(file), expected);
    EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"boot.reg"});
}

}  // namespace

}  // namespace kalviron
