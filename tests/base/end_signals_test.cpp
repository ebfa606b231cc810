// SPDX-License-Identifier: MIT
#include "kalviron/base/end_signals.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include "kalviron/base/file_replacement.h"
#include "support/temp_folder.h"

namespace kalviron {

namespace {

// How a child process ended: the signal, or 1000 + its exit code.
int Ending(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 1000 + WEXITSTATUS(status);
}

std::set<std::string> Entries(const TempFolder& folder) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder.Path())) {
        names.insert(e.path().filename().string());
    }
    return names;
}

bool Default(int sig) {
    struct sigaction now {};
    ::sigaction(sig, nullptr, &now);
    return !(now.sa_flags & SA_SIGINFO) && now.sa_handler == SIG_DFL;
}

// TERM, HUP and INT remove the file being written, then end the process by the same signal.
TEST(EndSignalsTest, AnEndSignalRemovesTheFileBeingWrittenThenEndsTheProcess) {
    for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
        TempFolder folder;
        const pid_t child = ::fork();
        if (child == 0) {
            FileReplacement file;
            if (file.Begin(folder / "boot.reg", 0644) != FileReplacement::Outcome::Ok) ::_exit(3);
            ::kill(::getpid(), sig);
            ::_exit(4);
        }
        EXPECT_EQ(Ending(child), sig) << strsignal(sig);
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << strsignal(sig);
    }
}

// A signal that comes at any instant of a write, even between the making of the new file and
// its rename, leaves only the target in the folder: the writer loops, and is ended at random.
TEST(EndSignalsTest, AnEndSignalAtAnyInstantOfAWriteLeavesNoNewFile) {
    TempFolder folder;
    for (int round = 0; round < 200; ++round) {
        const pid_t child = ::fork();
        if (child == 0) {
            for (;;) {
                FileReplacement file;
                if (file.Begin(folder / "boot.reg", 0644) == FileReplacement::Outcome::Ok) {
                    file.Commit(true, false);
                }
            }
        }
        ::usleep(static_cast<useconds_t>(200 + round * 7 % 400));
        ::kill(child, SIGTERM);
        ASSERT_EQ(Ending(child), SIGTERM);
        const std::set<std::string> entries = Entries(folder);
        ASSERT_TRUE(entries.empty() || entries == std::set<std::string>{"boot.reg"})
            << "round " << round << ": " << *entries.begin();
    }
}

// The handlers are there only while a file is being written; a signal ignored before (nohup)
// stays ignored, and a file renamed into place stays.
TEST(EndSignalsTest, HandlersOnlyWhileAFileIsBeingWritten) {
    TempFolder folder;
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGHUP, SIG_IGN);  // as under nohup
        if (!Default(SIGTERM)) ::_exit(2);
        {
            FileReplacement file;
            if (file.Begin(folder / "kept.reg", 0644) != FileReplacement::Outcome::Ok) ::_exit(3);
            if (Default(SIGTERM) || Default(SIGINT)) ::_exit(4);
            ::kill(::getpid(), SIGHUP);
            if (file.Commit(true, false) != FileReplacement::Outcome::Ok) ::_exit(5);
        }
        if (!Default(SIGTERM) || !Default(SIGINT)) ::_exit(6);
        ::kill(::getpid(), SIGTERM);
        ::_exit(7);
    }
    EXPECT_EQ(Ending(child), SIGTERM);
    EXPECT_EQ(Entries(folder), std::set<std::string>{"kept.reg"});
}

// Beyond the file-size limit a write fails with EFBIG, and the process goes on.
TEST(EndSignalsTest, AWriteBeyondTheFileSizeLimitFailsInsteadOfEndingTheProcess) {
    TempFolder folder;
    const pid_t child = ::fork();
    if (child == 0) {
        IgnoreFileSizeSignal();
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &none);
        const WholeFileWrite written = WriteWholeFile(folder / "boot.reg", "x");
        ::_exit(written.outcome == FileReplacement::Outcome::Failed && written.error == EFBIG ? 0
                                                                                              : 1);
    }
    EXPECT_EQ(Ending(child), 1000);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace

}  // namespace kalviron
