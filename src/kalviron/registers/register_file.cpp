// SPDX-License-Identifier: MIT
#include "kalviron/registers/register_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <utility>

#include "kalviron/base/end_signals.h"
#include "kalviron/base/follow_links.h"
#include "kalviron/base/full_io.h"

namespace kalviron {

RegisterFile F;

RegisterFile::~RegisterFile() {
    replacement_.reset();
    if (fd_ >= 0 && !heldByCaller_) ::close(fd_);
}

void RegisterFile::Bind(std::string name) {
    name_ = std::move(name);
}

void RegisterFile::Fail(FileResult result, int error) {
    if (result_ == FileResult::Ok) result_ = result;
    lastError_ = error;
    if (replacement_ || inPlace_) replaceFailed_ = true;
}

FileResult RegisterFile::IOResult() {
    const FileResult result = result_;
    result_ = FileResult::Ok;
    return result;
}

bool RegisterFile::OpenRegular(int flags, FileResult failure, std::optional<LockKind> lock) {
    if (fd_ >= 0 || replacement_) Close();  // at most one register file is open
    // A name with a NUL byte would reach the system cut short, as another name.
    if (name_.find('\0') != std::string::npos) {
        Fail(failure, ENOENT);
        return false;
    }
    // O_NONBLOCK: a FIFO or a device must not hold the open up; O_NOCTTY: a terminal named as
    // a file must not become ours.
    const int fd = ::open(name_.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        Fail(failure, errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        Fail(failure, error);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        Fail(FileResult::NotRegularFile, 0);
        return false;
    }
    if (lock) {
        const LockOutcome locked = LockFile(fd, *lock);
        if (locked != LockOutcome::Locked) {
            const int error = errno;
            ::close(fd);
            Fail(locked == LockOutcome::Busy ? FileResult::Locked : failure, error);
            return false;
        }
    }
    // O_NONBLOCK stays set: it means nothing for a regular file.
    fd_ = fd;
    heldByCaller_ = false;
    return true;
}

void RegisterFile::OpenExisting() {
    OpenRegular(O_RDWR, FileResult::CannotOpen, LockKind::Shared);
}

void RegisterFile::OpenForReading() {
    OpenRegular(O_RDONLY, FileResult::CannotOpen, LockKind::Shared);
}

void RegisterFile::Create() {
    IgnoreFileSizeSignal();
    OpenRegular(O_WRONLY | O_CREAT | O_TRUNC, FileResult::CannotCreate, std::nullopt);
}

void RegisterFile::CreateReplacing(int held) {
    StartWrite(true, held);
}

void RegisterFile::CreateNew() {
    StartWrite(false, -1);
}

void RegisterFile::StartWrite(bool replace, int held) {
    if (fd_ >= 0 || replacement_) Close();
    if (name_.empty() || name_.find('\0') != std::string::npos) {
        Fail(FileResult::CannotCreate, ENOENT);
        return;
    }
    std::string target = name_;
    struct stat old {};
    bool exists = false;
    if (!replace) {
        // Anything with the name counts, a dangling symbolic link too; the commit tells again.
        if (::lstat(name_.c_str(), &old) == 0) {
            Fail(FileResult::Exists, EEXIST);
            return;
        }
    } else {
        target = FollowLinks(name_);
        // An existing file must be one that Create could open for writing: the same open,
        // without the truncation, tells (a read-only file fails).
        const int probe =
            held >= 0 ? held : ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (probe >= 0) {
            const bool known = ::fstat(probe, &old) == 0;
            const int error = errno;
            if (probe != held) ::close(probe);
            if (!known) {
                Fail(FileResult::CannotCreate, error);
                return;
            }
            exists = true;
        } else if (errno == ENXIO || errno == EISDIR) {
            Fail(FileResult::NotRegularFile, 0);  // a FIFO without a reader, a folder
            return;
        } else if (errno != ENOENT) {
            Fail(FileResult::CannotCreate, errno);
            return;
        }
        if (exists && !S_ISREG(old.st_mode)) {
            Fail(FileResult::NotRegularFile, 0);
            return;
        }
    }
    replacement_.emplace();
    const FileReplacement::Outcome begun = replacement_->Begin(target, 0666);
    if (begun == FileReplacement::Outcome::Ok) {
        replace_ = replace;
        replaceFailed_ = false;
        fd_ = replacement_->Descriptor();
        return;
    }
    const int error = replacement_->Error();
    replacement_.reset();
    if (begun == FileReplacement::Outcome::NotRegularFile) {
        Fail(FileResult::NotRegularFile, 0);
    } else if (begun == FileReplacement::Outcome::Busy) {
        Fail(FileResult::Locked, EWOULDBLOCK);
    } else if (exists && (error == EACCES || error == EPERM || error == EROFS)) {
        // A folder that takes no new file, around a file that may be written: the one way left
        // is the file itself.
        StartInPlace(target, held);
    } else {
        Fail(FileResult::CannotCreate, error);
    }
}

void RegisterFile::StartInPlace(const std::string& target, int held) {
    IgnoreFileSizeSignal();
    if (held >= 0) {
        fd_ = held;
        heldByCaller_ = true;
    } else {
        const std::string name = std::exchange(name_, target);
        const bool opened = OpenRegular(O_WRONLY, FileResult::CannotCreate, LockKind::Exclusive);
        name_ = name;
        if (!opened) return;
    }
    inPlace_ = true;
    replaceFailed_ = false;
    // The record goes at offset 0, over the old one.
    if (::lseek(fd_, 0, SEEK_SET) != 0) Fail(FileResult::WriteFailed, errno);
}

void RegisterFile::CommitInPlace() {
    inPlace_ = false;
    if (!replaceFailed_) {
        // Cut only now: a longer file keeps its bytes until the record is over the old one.
        const off_t end = ::lseek(fd_, 0, SEEK_CUR);
        if (end < 0 || ::ftruncate(fd_, end) != 0) Fail(FileResult::WriteFailed, errno);
    }
    if (!replaceFailed_ && ::fsync(fd_) != 0) Fail(FileResult::WriteFailed, errno);
    replaceFailed_ = false;
    Close();
}

void RegisterFile::CommitReplace() {
    if (inPlace_) {
        CommitInPlace();
        return;
    }
    if (!replacement_) {
        Fail(FileResult::NotOpen, EBADF);
        return;
    }
    fd_ = -1;  // the replacement's own, closed by it
    if (!replaceFailed_) {
        const FileReplacement::Outcome committed = replacement_->Commit(replace_, true);
        if (committed != FileReplacement::Outcome::Ok) {
            const int error = replacement_->Error();
            Fail(error == EEXIST && !replace_ ? FileResult::Exists : FileResult::WriteFailed,
                 error);
        }
    }
    replacement_.reset();
    replaceFailed_ = false;
}

bool RegisterFile::CheckOpen() {
    if (fd_ < 0) Fail(FileResult::NotOpen, EBADF);
    return fd_ >= 0;
}

void RegisterFile::CloseDescriptor() {
    const int fd = fd_;
    fd_ = -1;
    if (std::exchange(heldByCaller_, false)) return;
    // The descriptor is gone whatever close answers, so it is never retried.
    if (::close(fd) != 0) Fail(FileResult::CloseFailed, errno);
}

void RegisterFile::ReadRecord(TKVRegs& record) {
    if (!CheckOpen()) return;
    TKVRegs incoming;
    int error = 0;
    if (ReadFully(fd_, &incoming, sizeof incoming, &error) < sizeof incoming) {
        // An error, or the end of the file before a whole record.
        Fail(error != 0 ? FileResult::ReadFailed : FileResult::ShortRecord, error);
        return;
    }
    record = incoming;
}

void RegisterFile::WriteRecord(const TKVRegs& record) {
    if (!CheckOpen()) return;
    int error = 0;
    if (WriteFully(fd_, &record, sizeof record, &error) < sizeof record) {
        Fail(FileResult::WriteFailed, error);
    }
}

void RegisterFile::Close() {
    if (replacement_) {
        fd_ = -1;
        replacement_.reset();  // abandoned: the old file stays
        replaceFailed_ = false;
        return;
    }
    inPlace_ = false;
    if (!CheckOpen()) return;
    CloseDescriptor();
}

}  // namespace kalviron
