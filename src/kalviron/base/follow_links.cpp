// SPDX-License-Identifier: MIT
#include "kalviron/base/follow_links.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstddef>

#include "kalviron/base/file_replacement.h"

namespace kalviron {

namespace {

// The longest chain of symbolic links followed, as the system itself allows.
constexpr int kMaxLinks = 40;

}  // namespace

bool MayFollowLink(const std::string& link) {
    struct stat info {};
    struct stat folder {};
    if (::lstat(link.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    // A folder that cannot be examined counts as a refusal.
    if (::stat(FolderOf(link).c_str(), &folder) != 0) return false;
    // Both bits are needed: mode 1777 is shared, while 0777 or 1755 is not, and a link there is
    // followed whoever owns it.
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || info.st_uid == ::geteuid() || info.st_uid == folder.st_uid;
}

std::string FollowLinks(std::string path) {
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        if (!MayFollowLink(path)) return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        // readlink cuts a long target silently and adds no terminator, so a result that fills the
        // buffer may be incomplete and the link itself is returned.
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return path;
        target.resize(static_cast<std::size_t>(n));
        const std::size_t slash = path.rfind('/');
        if (target.front() == '/' || slash == std::string::npos) {
            path = std::move(target);
        } else {
            // The slash is kept: /a/b/link pointing to ../c becomes /a/b/../c, which the next turn
            // examines in its place.
            path.resize(slash + 1);
            path += target;
        }
    }
    return path;
}

}  // namespace kalviron
