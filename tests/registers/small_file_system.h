#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

// A file system of one 4 KB page (tmpfs), so that a disk can be filled for real: one small
// file takes all of it and the next write fails with "no space". Mounting needs root with the
// right to mount; where that is missing, Mounted() is false and the caller skips or falls back.
class SmallFileSystem {
  public:
    SmallFileSystem() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/kalviron-fs-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) return;
        path_ = pattern;
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=4k") == 0;
    }
    ~SmallFileSystem() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        if (!path_.empty()) ::rmdir(path_.c_str());
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
    bool mounted_ = false;
};
