// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/tty/tty_guard.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "kalviron/base/file_replacement.h"
#include "support/temp_folder.h"

namespace kalviron {

namespace {

// The program writing a file when an end is asked for: the first TERM (HUP, INT) only asks, and
// the write goes on; a second one ends the process at once, and its temporary file goes too.
TEST(TtyGuardTest, ASecondEndSignalRemovesTheFileBeingWrittenAndEndsTheProcess) {
    for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
        TempFolder folder;
        const pid_t child = ::fork();
        if (child == 0) {
            TtyGuard guard;
            if (!guard.MakeWakePipe()) ::_exit(3);
            guard.Install("");
            FileReplacement file;
            if (file.Begin(folder / "boot.reg", 0644) != FileReplacement::Outcome::Ok) ::_exit(3);
            const std::string path = ReplacementNameFor(folder / "boot.reg");
            ::kill(::getpid(), sig);
            if ((guard.TakePending() & TtyGuard::kEnd) == 0) ::_exit(4);
            if (!std::filesystem::exists(path)) ::_exit(5);  // the first one asks, no more
            ::kill(::getpid(), sig);
            ::_exit(6);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig)
            << strsignal(sig) << ": " << status;
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path())) << strsignal(sig);
    }
}

}  // namespace

}  // namespace kalviron
