// SPDX-License-Identifier: MIT
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace kalviron {

// A child holding a flock of `kind` on `path`, opened for reading only (as any reader can),
// until it is killed; -1 when it could not take it.
inline pid_t HoldLock(const std::string& path, int kind) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0 || ::flock(fd, kind) != 0) ::_exit(3);
        [[maybe_unused]] const ssize_t n = ::write(ready[1], "r", 1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    const bool held = ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
    ::close(ready[1]);
    return held ? child : -1;
}

// Ends a holder and waits for it.
inline void StopHolder(pid_t child) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

}  // namespace kalviron
