// SPDX-License-Identifier: MIT
#include "kalviron/base/standard_descriptors.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace kalviron {

namespace {

bool IsDevNull(int fd) {
    struct stat info {
    }, null{};
    return ::fstat(fd, &info) == 0 && ::stat("/dev/null", &null) == 0 && S_ISCHR(info.st_mode) &&
           info.st_rdev == null.st_rdev;
}

// In a child, so that the test's own descriptors stay as they are: the closed ones end up on
// /dev/null, the open ones untouched, and the next file opened gets a descriptor above 2.
TEST(StandardDescriptors, EachClosedOneIsOpenedOnDevNull) {
    const std::vector<int> cases[] = {{0}, {2}, {0, 2}, {1, 2}, {0, 1, 2}};
    for (const std::vector<int>& closed : cases) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The descriptors left open are made pipes, which /dev/null is not.
            int pipeFds[2];
            if (::pipe(pipeFds) != 0) ::_exit(10);
            for (int fd = 0; fd <= 2; ++fd) ::dup2(pipeFds[1], fd);
            ::close(pipeFds[0]);
            ::close(pipeFds[1]);
            for (int fd : closed) ::close(fd);
            OpenClosedStandardDescriptors();
            for (int fd = 0; fd <= 2; ++fd) {
                const bool wasClosed = std::find(closed.begin(), closed.end(), fd) != closed.end();
                if (IsDevNull(fd) != wasClosed) ::_exit(20 + fd);
            }
            if ((::fcntl(0, F_GETFL) & O_ACCMODE) != O_RDONLY && IsDevNull(0)) ::_exit(30);
            if (::open("/dev/null", O_RDONLY) <= 2) ::_exit(40);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << ::testing::PrintToString(closed);
    }
}

}  // namespace

}  // namespace kalviron
