// SPDX-License-Identifier: MIT
#include "kalviron/base/file_lock.h"

#include <sys/file.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace kalviron {

namespace {

std::chrono::milliseconds gWait = kDefaultLockWait;

// Waits `ms` milliseconds, through signals.
void Pause(long ms) {
    timespec left{ms / 1000, (ms % 1000) * 1000000};
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

}  // namespace

void SetLockWait(std::chrono::milliseconds wait) {
    gWait = wait < std::chrono::milliseconds::zero() ? std::chrono::milliseconds::zero() : wait;
}

std::chrono::milliseconds LockWait() {
    return gWait;
}

LockOutcome LockFile(int fd, LockKind kind) {
    const int operation = (kind == LockKind::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    // The first try is all an uncontended lock costs; a held one is asked again, more and more
    // rarely, up to 50 ms apart.
    using Clock = std::chrono::steady_clock;
    Clock::time_point deadline{};
    long pause = 1;
    for (bool first = true;; first = false) {
        if (::flock(fd, operation) == 0) return LockOutcome::Locked;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return LockOutcome::Failed;
        const Clock::time_point now = Clock::now();
        if (first) deadline = now + gWait;
        if (now >= deadline) return LockOutcome::Busy;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        Pause(std::min(pause, static_cast<long>(left.count()) + 1));
        pause = std::min(pause * 2, 50L);
    }
}

}  // namespace kalviron
