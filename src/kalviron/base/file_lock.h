// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>

namespace kalviron {

// Advisory locks on whole open files (flock), waited for a bounded time: anyone who can open a
// file can hold its lock, so no wait may last for ever.

enum class LockKind { Shared, Exclusive };

enum class LockOutcome {
    Locked,
    Busy,    // another process held it for the whole wait
    Failed,  // the system refused (errno set)
};

// How long a lock held by another process is waited for, by every lock of the process: a few
// seconds unless the program was told otherwise.
inline constexpr std::chrono::milliseconds kDefaultLockWait{5000};
void SetLockWait(std::chrono::milliseconds wait);
std::chrono::milliseconds LockWait();

// Locks the open file `fd`, waiting at most LockWait() while another process holds it.
LockOutcome LockFile(int fd, LockKind kind);

}  // namespace kalviron
