// SPDX-License-Identifier: MIT
#pragma once

#include <sys/mount.h>

#include <string>

#include "support/temp_folder.h"

namespace kalviron {

// A file system of one 4 KB page (tmpfs), so that a disk can be filled for real: one small
// file takes all of it and the next write fails with "no space". Mounting needs root with the
// right to mount; where that is missing, Mounted() is false and the caller skips or falls back.
class SmallFileSystem {
  public:
    SmallFileSystem() {
        if (folder_.Path().empty()) return;
        mounted_ =
            ::mount("tmpfs", folder_.Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=4k") == 0;
    }
    // Unmounted before the folder goes (its member's destructor runs after this one).
    ~SmallFileSystem() {
        if (mounted_) ::umount2(folder_.Path().c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Path() const { return folder_.Path(); }
    std::string operator/(const std::string& name) const { return folder_ / name; }

  private:
    TempFolder folder_;
    bool mounted_ = false;
};

}  // namespace kalviron
