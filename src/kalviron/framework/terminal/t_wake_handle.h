// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>

namespace kalviron {

// A flag that any thread (or a signal handler) raises to wake a thread waiting in poll() on
// Fd(): an eventfd, so a raise is never lost and several raises before the wait wake it once.
// The waiter takes the flag down with Take().
class TWakeHandle {
  public:
    // Throws std::system_error when the process has no descriptor left for it.
    TWakeHandle();
    ~TWakeHandle();
    // A moved-from handle wakes nobody.
    TWakeHandle(TWakeHandle&& other) noexcept;
    TWakeHandle& operator=(TWakeHandle&& other) noexcept;

    // Raises the flag: Fd() is readable until Take(). Any thread, any time.
    void Raise() const noexcept;
    // Takes the flag down; true when it was raised.
    bool Take() const noexcept;
    // Waits at most `limit` for a raise and takes it; false when none came in time.
    bool WaitAndTake(std::chrono::milliseconds limit) const noexcept;
    // For poll(): readable while raised.
    int Fd() const noexcept { return fd_; }

  private:
    int fd_ = -1;
};

}  // namespace kalviron
