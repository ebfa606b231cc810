// SPDX-License-Identifier: MIT
// kalviron-regs map as a process: the characters follow the locale, the colours the terminal.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/kalviron_process.h"
#include "support/register_file_cases.h"

namespace kalviron {

namespace {

// Both tests map this one file, so between their cases only the environment and the kind of
// standard output differ.
std::string TypicalFile(const TempFolder& folder) {
    const std::string path = folder / "typical.reg";
    WriteFile(path, Record(10, "\033\033KALVIRON", {0x02, 0, 0x0D, 0x05}));  // NC1, NCR1 0D0000 64K
    return path;
}

bool AllAscii(const std::string& text) {
    for (const char c : text) {
        // Where char is signed, the first byte of a UTF-8 block character, 0xE2, is -30 and would
        // pass as ASCII without the cast. Empty text counts as ASCII.
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// Runs the map with its output captured rather than on a terminal. The program starts in /, so
// `path` has to be absolute.
KalvironRun Map(const std::string& path, std::vector<std::string> env) {
    KalvironOptions options;
    options.binary = KALVIRON_REGS_BINARY;
    options.args = {"map", path};
    options.folder = "/";
    options.env = std::move(env);
    return RunKalviron(options);
}

// What the program writes with a terminal as its standard output.
struct TerminalRun {
    // Stays -1 when no terminal could be set up or a signal ended the program, so a check for 0
    // fails in both cases.
    int exitCode = -1;
    std::string out;
};

// Forks the program with a pseudo-terminal's slave as standard output and collects what arrives at
// the master. Standard input and error go to /dev/null, so `out` holds standard output alone.
TerminalRun MapOnTerminal(const std::string& path, const std::vector<std::string>& env) {
    TerminalRun run;
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return run;
    const std::string slaveName = ptsname(master);
    const std::string binary = KALVIRON_REGS_BINARY;
    std::vector<std::string> args = {binary, "map", path};
    std::vector<std::string> environment = env;
    // execve passes on nothing of the test's own environment, so the sanitizers' settings are
    // copied over by hand.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name)) {
            environment.push_back(std::string(name) + "=" + value);
        }
    }
    // These point into the strings of `args` and `environment`, so both vectors must be complete
    // by now: a later push_back could move the strings.
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        // A new session has no controlling terminal, so the child is detached from the one the
        // tests run on.
        setsid();
        const int slave = open(slaveName.c_str(), O_RDWR);
        const int null = open("/dev/null", O_RDWR);
        if (slave < 0 || null < 0 || dup2(null, 0) < 0 || dup2(slave, 1) < 0 || dup2(null, 2) < 0) {
            // _exit leaves the exit handlers and unflushed output copied from the test process
            // alone; 125 then fails the caller's check for 0.
            _exit(125);
        }
        close(master);
        execve(argv[0], argv.data(), envp.data());
        _exit(125);
    }
    // Read until the terminal's last user has gone (EIO), so the child never waits on a full one.
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n > 0) {
            run.out.append(buffer, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    close(master);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

TEST(RegsMapProcess, BlockCharactersOnlyInAUtf8Locale) {
    struct Case {
        std::vector<std::string> env;
        bool utf8;
    };
    // LC_ALL goes before LC_CTYPE, and that before LANG; an empty value counts as unset, so
    // "LC_ALL=" leaves the choice to LC_CTYPE.
    const Case cases[] = {
        {{}, false},
        {{"LC_ALL=C.UTF-8"}, true},
        {{"LC_CTYPE=C.UTF-8"}, true},
        {{"LANG=C.UTF-8"}, true},
        {{"LC_ALL=C", "LC_CTYPE=C.UTF-8", "LANG=C.UTF-8"}, false},
        {{"LC_CTYPE=POSIX", "LANG=C.UTF-8"}, false},
        {{"LC_ALL=", "LC_CTYPE=C.UTF-8"}, true},
        {{"LANG=C"}, false},
        // As the dialog finds it: a locale that is not there is none.
        {{"LANG=xx_YY.UTF-8"}, false},
    };
    TempFolder folder;
    const std::string path = TypicalFile(folder);
    for (const Case& c : cases) {
        const std::string what = ::testing::PrintToString(c.env);
        const KalvironRun run = Map(path, c.env);
        ASSERT_EQ(run.exitCode, 0) << what << run.err;
        EXPECT_EQ(run.out.find("\u2588\u2588\u2588") != std::string::npos, c.utf8) << what;
        // Stricter than the search above: without UTF-8, no other character outside ASCII may
        // appear either.
        EXPECT_EQ(AllAscii(run.out), !c.utf8) << what;
        EXPECT_EQ(run.out.find('\033'), std::string::npos) << what << ": no colour into a file";
    }
}

TEST(RegsMapProcess, ColourOnATerminalUnlessNoColorIsSet) {
    struct Case {
        std::vector<std::string> env;
        bool colour;
    };
    // Any non-empty NO_COLOR turns colour off, even "0"; an empty one does not.
    const Case cases[] = {
        {{}, true},
        {{"NO_COLOR=1"}, false},
        {{"NO_COLOR=0"}, false},
        {{"NO_COLOR="}, true},
        {{"LC_ALL=C.UTF-8", "NO_COLOR=yes"}, false},
    };
    TempFolder folder;
    const std::string path = TypicalFile(folder);
    for (const Case& c : cases) {
        const std::string what = ::testing::PrintToString(c.env);
        const TerminalRun run = MapOnTerminal(path, c.env);
        ASSERT_EQ(run.exitCode, 0) << what;
        // 64K from 0D0000 ends at 0D0000 + 10000 - 1 = 0DFFFF. The text must be found in one
        // piece, so no colour sequence may fall inside it.
        EXPECT_NE(run.out.find("0D0000-0DFFFF  NCR1, NC1"), std::string::npos) << what << run.out;
        EXPECT_EQ(run.out.find("\033[31m") != std::string::npos, c.colour) << what;
        EXPECT_EQ(run.out.find('\033') != std::string::npos, c.colour) << what;
    }
}

}  // namespace

}  // namespace kalviron
