// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/t_wake_handle.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

namespace kalviron {

// Keeps the flag in the counter of one non-blocking eventfd: a raise adds one, and a take reads
// the counter, which also resets it to zero. The timed wait alternates takes with polls until its
// limit. Moves leave -1 behind, so one object closes the descriptor.
TWakeHandle::TWakeHandle() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
}

TWakeHandle::~TWakeHandle() {
    if (fd_ >= 0) close(fd_);
}

TWakeHandle::TWakeHandle(TWakeHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

TWakeHandle& TWakeHandle::operator=(TWakeHandle&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void TWakeHandle::Raise() const noexcept {
    const std::uint64_t one = 1;
    // Only a counter at its limit refuses, and that one is raised already.
    [[maybe_unused]] const ssize_t n = write(fd_, &one, sizeof one);
}

bool TWakeHandle::Take() const noexcept {
    std::uint64_t count = 0;
    return read(fd_, &count, sizeof count) == static_cast<ssize_t>(sizeof count);
}

bool TWakeHandle::WaitAndTake(std::chrono::milliseconds limit) const noexcept {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Taken before the time is checked, so a raise already made counts even with a zero limit.
        if (Take()) return true;
        // Rounded up: 0.4 ms left polls for 1 ms, not 0, which would end the wait early.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd fd{fd_, POLLIN, 0};
        // The result is not needed: after a signal, a timeout or a 60000 ms slice the loop looks
        // again.
        poll(&fd, 1, static_cast<int>(std::min<long long>(left.count(), 60000)));
    }
}

}  // namespace kalviron
