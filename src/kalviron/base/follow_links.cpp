// SPDX-License-Identifier: MIT
#include "kalviron/base/follow_links.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstddef>

namespace kalviron {

namespace {

// The longest chain of symbolic links followed, as the system itself allows.
constexpr int kMaxLinks = 40;

}  // namespace

std::string FollowLinks(std::string path) {
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return path;
        target.resize(static_cast<std::size_t>(n));
        const std::size_t slash = path.rfind('/');
        if (target.front() == '/' || slash == std::string::npos) {
            path = std::move(target);
        } else {
            path.resize(slash + 1);
            path += target;
        }
    }
    return path;
}

}  // namespace kalviron
