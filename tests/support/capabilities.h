// SPDX-License-Identifier: MIT
#pragma once

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <utility>

namespace kalviron {

// Root may open a read-only file for writing. A child process that is to see file permissions
// as any user does drops the capabilities that override them, from its bounding set too, so
// that a program it then executes does not get them back; only call this after fork().
inline bool DropPermissionOverrides() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        if (::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0) != 0) return false;
        const auto bit = static_cast<std::uint32_t>(1u << (cap % 32));
        data[cap / 32].effective &= ~bit;
        data[cap / 32].permitted &= ~bit;
        data[cap / 32].inheritable &= ~bit;
    }
    return ::syscall(SYS_capset, &header, data) == 0;
}

// True when this process really cannot open `path` for writing (the condition a read-only file
// must create for the test to mean anything).
inline bool CannotOpenForWriting(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
    if (fd < 0) return true;
    ::close(fd);
    return false;
}

// Sets or clears the immutable attribute of a file or folder: what root may not change either
// (no write to the file; no new, removed or renamed entry in the folder). False where the file
// system has no such attribute or the process may not set it.
inline bool SetImmutable(const std::string& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// Immutable for its lifetime, where that can be had (Ok()); cleared again at the end, or the
// test's folder could not be removed.
class ScopedImmutable {
  public:
    explicit ScopedImmutable(std::string path)
        : path_(std::move(path)), ok_(SetImmutable(path_, true)) {}
    ~ScopedImmutable() {
        if (ok_) SetImmutable(path_, false);
    }
    ScopedImmutable(const ScopedImmutable&) = delete;
    ScopedImmutable& operator=(const ScopedImmutable&) = delete;
    bool Ok() const { return ok_; }

  private:
    std::string path_;
    bool ok_;
};

}  // namespace kalviron
