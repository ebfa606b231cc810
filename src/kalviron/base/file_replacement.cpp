// SPDX-License-Identifier: MIT
#include "kalviron/base/file_replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <ctime>

#include "kalviron/base/file_lock.h"
#include "kalviron/base/follow_links.h"
#include "kalviron/base/full_io.h"

namespace kalviron {

namespace {

constexpr std::string_view kSuffix = ".kalviron-new";
constexpr int kAttempts = 50;

std::string HashText(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    constexpr char kDigits[] = "0123456789abcdef";
    std::string out(8, '0');
    for (int i = 7; i >= 0; --i, hash >>= 4) out[static_cast<std::size_t>(i)] = kDigits[hash & 15];
    return out;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
    // A file system without that rename (NFS): a new link is made only where no name is.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

}  // namespace

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string ReplacementNameFor(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // A long name is cut, and told apart from others cut alike by a hash of the whole.
    constexpr std::size_t kRoom = NAME_MAX - 1 - kSuffix.size();
    if (name.size() > kRoom) name = name.substr(0, kRoom - 9) + "." + HashText(name);
    return folder + "." + name + std::string(kSuffix);
}

std::string ReplacementInTheWay(const std::string& target) {
    return ReplacementNameFor(target) +
           " is in the way, and is not a leftover this command may remove";
}

FileReplacement::~FileReplacement() {
    Abandon();
}

FileReplacement::Outcome FileReplacement::Fail(int error) {
    error_ = error;
    return Outcome::Failed;
}

int FileReplacement::MakeLocked(const std::string& temp, mode_t mode) {
    const int fd =
        ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
    if (fd < 0) return -1;
    // Another writer of the same target may have opened the file the instant it was made, taken
    // its lock first and, taking it for a leftover, removed it: a file locked only after that
    // has no name any more (no link), and is given up like one whose lock was taken.
    struct stat info {};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &info) != 0 || info.st_nlink == 0) {
        ::close(fd);
        errno = EEXIST;
        return -1;
    }
    return fd;
}

FileReplacement::Outcome FileReplacement::Reclaim(const std::string& temp) {
    const int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? Outcome::Ok : Fail(EEXIST);
    struct stat info {};
    Outcome outcome = Fail(EEXIST);
    if (::fstat(fd, &info) == 0 && info.st_nlink == 0) {
        outcome = Outcome::Ok;  // removed since it was opened: the name is free, or another's
    } else if (S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_nlink == 1) {
        const LockOutcome locked = LockFile(fd, LockKind::Exclusive);
        struct stat now {};
        const bool stillThere = ::lstat(temp.c_str(), &now) == 0 && SameFile(now, info);
        if (locked == LockOutcome::Busy) {
            outcome = Outcome::Busy;
        } else if (locked == LockOutcome::Locked && !stillThere) {
            outcome = Outcome::Ok;  // renamed into place or removed meanwhile: the name is free
        } else if (locked == LockOutcome::Locked) {
            // Its writer is gone: a live one holds the lock from the making to the rename, and
            // one that finds its file without a name after locking it gives it up. While this
            // lock is held nobody else can take the name away, so the file removed is the one
            // looked at.
            outcome = ::unlink(temp.c_str()) == 0 || errno == ENOENT ? Outcome::Ok : Fail(errno);
        }
    }
    ::close(fd);
    return outcome;
}

FileReplacement::Outcome FileReplacement::Begin(const std::string& target, mode_t mode) {
    IgnoreFileSizeSignal();
    Abandon();
    error_ = 0;
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return Fail(errno);
    if (exists && !S_ISREG(old.st_mode)) return Outcome::NotRegularFile;
    const std::string temp = ReplacementNameFor(target);
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < kAttempts; ++attempt) {
        {
            const EndSignalsHeld held;  // a file made is marked before a signal can end us
            // A new target's mode is the one asked for, less the umask, as the open makes it.
            fd = MakeLocked(temp, exists ? 0600 : mode);
            if (fd >= 0) mark_.emplace(temp);
        }
        if (fd >= 0) break;
        if (errno != EEXIST) return Fail(errno);
        // Busy, or a name that is not ours (left alone): the write fails.
        if (const Outcome reclaimed = Reclaim(temp); reclaimed != Outcome::Ok) return reclaimed;
    }
    if (fd < 0) return Fail(EEXIST);
    fd_ = fd;
    temp_ = temp;
    target_ = target;
    // The owner first: a change of owner clears the set-user and set-group bits that the mode
    // then restores. Only root may give a file away; for anyone else the owner already fits.
    if (exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
        [[maybe_unused]] const int chowned = ::fchown(fd_, old.st_uid, old.st_gid);
    }
    if (exists && ::fchmod(fd_, old.st_mode & 07777) != 0) {
        const int error = errno;
        Abandon();
        return Fail(error);
    }
    return Outcome::Ok;
}

FileReplacement::Outcome FileReplacement::Commit(bool replace, bool sync) {
    if (fd_ < 0) return Fail(EBADF);
    if (sync && ::fsync(fd_) != 0) {
        const int error = errno;
        Abandon();
        return Fail(error);
    }
    bool renamed = false;
    {
        const EndSignalsHeld held;  // the name is no longer ours to remove once it is renamed
        renamed = replace ? ::rename(temp_.c_str(), target_.c_str()) == 0
                          : RenameNoReplace(temp_, target_);
        if (renamed) mark_.reset();
    }
    if (!renamed) {
        const int error = errno;
        Abandon();
        return Fail(error);
    }
    // Closed only now: the lock is held until the file has its name. The file is in place
    // whatever the close answers.
    ::close(fd_);
    fd_ = -1;
    temp_.clear();
    if (sync) SyncFolder(FolderOf(target_));
    return Outcome::Ok;
}

void FileReplacement::Abandon() {
    if (fd_ < 0) return;
    const int error = errno;
    {
        const EndSignalsHeld held;  // removed and unmarked at once
        ::unlink(temp_.c_str());    // before the close: the lock holds off whoever would take it
        mark_.reset();
    }
    ::close(fd_);
    fd_ = -1;
    temp_.clear();
    errno = error;
}

namespace {

WholeFileWrite WriteWhole(const std::string& target, const void* data, std::size_t size,
                          mode_t mode) {
    FileReplacement file;
    FileReplacement::Outcome outcome = file.Begin(FollowLinks(target), mode);
    if (outcome == FileReplacement::Outcome::Ok) {
        int error = 0;
        if (WriteFully(file.Descriptor(), data, size, &error) < size) {
            file.Abandon();
            return {FileReplacement::Outcome::Failed, error != 0 ? error : EIO};
        }
        outcome = file.Commit(true, true);
    }
    return {outcome, outcome == FileReplacement::Outcome::Failed ? file.Error() : 0};
}

}  // namespace

WholeFileWrite WriteWholeFile(const std::string& target, std::span<const std::uint8_t> bytes,
                              mode_t mode) {
    return WriteWhole(target, bytes.data(), bytes.size(), mode);
}

WholeFileWrite WriteWholeFile(const std::string& target, std::string_view bytes, mode_t mode) {
    return WriteWhole(target, bytes.data(), bytes.size(), mode);
}

}  // namespace kalviron
