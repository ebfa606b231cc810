// SPDX-License-Identifier: MIT
#include "kalviron/base/file_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>

#include "support/lock_holder.h"
#include "support/temp_folder.h"

namespace kalviron {

namespace {

using namespace std::chrono_literals;

class FileLockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The file has to exist first, since open() without O_CREAT does not make it. The old wait
        // is kept because SetLockWait changes a setting that would otherwise reach the tests run
        // after this one.
        WriteFile(path, "x");
        fd = ::open(path.c_str(), O_RDONLY);
        saved = LockWait();
        SetLockWait(300ms);
    }
    void TearDown() override {
        SetLockWait(saved);
        ::close(fd);
    }

    TempFolder folder;
    // Must stay below folder: members are initialised in the order of their declaration, and the
    // path is built from the folder.
    const std::string path = folder / "boot.reg";
    int fd = -1;
    std::chrono::milliseconds saved{};
};

// Whoever can read a file can hold its lock: the wait ends, and says so.
TEST_F(FileLockTest, ALockHeldElsewhereIsWaitedForABoundedTime) {
    struct Case {
        int held;
        LockKind wanted;
        LockOutcome outcome;
    };
    // Only two shared locks go together; an exclusive one on either side makes the other wait.
    const Case cases[] = {
        {LOCK_EX, LockKind::Exclusive, LockOutcome::Busy},
        {LOCK_EX, LockKind::Shared, LockOutcome::Busy},
        {LOCK_SH, LockKind::Exclusive, LockOutcome::Busy},
        {LOCK_SH, LockKind::Shared, LockOutcome::Locked},
    };
    for (const Case& c : cases) {
        const pid_t holder = HoldLock(path, c.held);
        // Checked before the kill below: with -1 as its target, kill() would signal every process
        // it may, and with 0 its own process group.
        ASSERT_GT(holder, 0);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(LockFile(fd, c.wanted), c.outcome);
        const auto took = std::chrono::steady_clock::now() - start;
        if (c.outcome == LockOutcome::Busy) {
            // The lower bound shows that the whole wait was used, and the upper one leaves a slow
            // machine room but still catches a wait without end.
            EXPECT_GE(took, 300ms);
            EXPECT_LT(took, 3s);
        }
        ::flock(fd, LOCK_UN);
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
    }
}

TEST_F(FileLockTest, ALockReleasedDuringTheWaitIsTaken) {
    // The wait is far longer than the 100 ms after which the holder is killed. A lock taken within
    // 2 s was therefore taken soon after its release, not at the end of the wait.
    SetLockWait(5s);
    const pid_t holder = HoldLock(path, LOCK_EX);
    ASSERT_GT(holder, 0);
    // Another process has to do the killing, as this one is blocked in LockFile by then. The
    // holder's death closes its descriptor, and that releases the lock.
    const pid_t killer = ::fork();
    if (killer == 0) {
        ::usleep(100000);
        ::kill(holder, SIGKILL);
        ::_exit(0);
    }
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(LockFile(fd, LockKind::Exclusive), LockOutcome::Locked);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    ::waitpid(killer, nullptr, 0);
    ::waitpid(holder, nullptr, 0);
    // A descriptor that cannot be locked at all is a failure, to be told apart from Busy.
    EXPECT_EQ(LockFile(-1, LockKind::Shared), LockOutcome::Failed);
}

}  // namespace

}  // namespace kalviron
