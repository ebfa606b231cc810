// SPDX-License-Identifier: MIT
#include "kalviron/base/standard_descriptors.h"

#include <fcntl.h>
#include <poll.h>

namespace kalviron {

int OpenClosedStandardDescriptors() {
    // One poll tells all three at once: a closed descriptor answers POLLNVAL.
    pollfd fds[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    if (::poll(fds, 3, 0) < 0) return 0;
    int closed = 0;
    for (const pollfd& p : fds) {
        if ((p.revents & POLLNVAL) == 0) continue;
        closed |= 1 << p.fd;
        // The lowest free descriptor is this one: those below it are open by now.
        ::open("/dev/null", (p.fd == 0 ? O_RDONLY : O_WRONLY) | O_NOCTTY);
    }
    return closed;
}

}  // namespace kalviron
