// SPDX-License-Identifier: MIT
#include "kalviron/registers/register_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>

#include "kalviron/base/follow_links.h"
#include "kalviron/base/full_io.h"
#include "kalviron/base/temporary_files.h"

namespace kalviron {

RegisterFile F;

namespace {

// The folder part of a path, "." for a bare name.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Makes the rename of a replacement last: the folder's entry reaches the disk too. The new file
// is in place by then whatever this answers, so a failure here is not one of the write.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

RegisterFile::~RegisterFile() {
    if (!tempPath_.empty()) {
        AbandonReplace();
    } else if (fd_ >= 0) {
        ::close(fd_);
    }
}

void RegisterFile::Bind(std::string name) {
    name_ = std::move(name);
}

void RegisterFile::Fail(FileResult result, int error) {
    if (result_ == FileResult::Ok) result_ = result;
    lastError_ = error;
    if (!tempPath_.empty()) replaceFailed_ = true;
}

FileResult RegisterFile::IOResult() {
    const FileResult result = result_;
    result_ = FileResult::Ok;
    return result;
}

bool RegisterFile::OpenRegular(int flags, FileResult failure) {
    if (fd_ >= 0 || !tempPath_.empty()) Close();  // at most one register file is open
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
    // O_NONBLOCK stays set: it means nothing for a regular file.
    fd_ = fd;
    return true;
}

void RegisterFile::OpenExisting() {
    OpenRegular(O_RDWR, FileResult::CannotOpen);
}

void RegisterFile::OpenForReading() {
    OpenRegular(O_RDONLY, FileResult::CannotOpen);
}

void RegisterFile::Create() {
    OpenRegular(O_WRONLY | O_CREAT | O_TRUNC, FileResult::CannotCreate);
}

void RegisterFile::CreateReplacing() {
    StartWrite(true);
}

void RegisterFile::CreateNew() {
    StartWrite(false);
}

void RegisterFile::StartWrite(bool replace) {
    if (fd_ >= 0 || !tempPath_.empty()) Close();
    if (name_.empty() || name_.find('\0') != std::string::npos) {
        Fail(FileResult::CannotCreate, ENOENT);
        return;
    }
    mode_t mode = 0666 & ~CurrentUmask();
    struct stat old {};
    bool exists = false;
    std::string target = name_;
    if (!replace) {
        // Anything with the name counts, a dangling symbolic link too; the commit tells again.
        if (::lstat(name_.c_str(), &old) == 0) {
            Fail(FileResult::Exists, EEXIST);
            return;
        }
    } else {
        target = FollowLinks(name_);
        // Anything but a regular file is never replaced; a FIFO without a reader would only
        // fail the open below, for another reason.
        if (::stat(target.c_str(), &old) == 0 && !S_ISREG(old.st_mode)) {
            Fail(FileResult::NotRegularFile, 0);
            return;
        }
        // An existing file must be one that Create could open for writing: the same open,
        // without the truncation, tells (a read-only file fails).
        const int probe = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (probe >= 0) {
            const bool known = ::fstat(probe, &old) == 0;
            const int error = errno;
            ::close(probe);
            if (!known) {
                Fail(FileResult::CannotCreate, error);
                return;
            }
            if (!S_ISREG(old.st_mode)) {
                Fail(FileResult::NotRegularFile, 0);
                return;
            }
            exists = true;
            mode = old.st_mode & 07777;
        } else if (errno != ENOENT) {
            Fail(FileResult::CannotCreate, errno);
            return;
        }
    }

    std::string temp;
    const int fd = CreateTemporaryFileBeside(target, temp);
    if (fd < 0 && exists && (errno == EACCES || errno == EPERM)) {
        // A folder that takes no new file, around a file that may be written: the one way left
        // is the file itself, truncated and written in place. A failed write then loses it.
        inPlace_ = OpenRegular(O_WRONLY | O_TRUNC, FileResult::CannotCreate);
        return;
    }
    if (fd < 0) {
        Fail(FileResult::CannotCreate, errno);
        return;
    }
    // The owner first: a change of owner clears the set-user and set-group bits that the mode
    // then restores. Only root may give a file away; for anyone else the owner already fits.
    // When that fails the new file simply stays the writer's.
    if (exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
        [[maybe_unused]] const int chowned = ::fchown(fd, old.st_uid, old.st_gid);
    }
    if (::fchmod(fd, mode) != 0) {
        const int error = errno;
        ::close(fd);
        RemoveTemporaryFile(temp);
        Fail(FileResult::CannotCreate, error);
        return;
    }
    fd_ = fd;
    tempPath_ = std::move(temp);
    targetPath_ = target;
    replace_ = replace;
    replaceFailed_ = false;
}

void RegisterFile::CommitReplace() {
    if (inPlace_) {
        inPlace_ = false;
        if (::fsync(fd_) != 0) Fail(FileResult::WriteFailed, errno);
        Close();
        return;
    }
    if (tempPath_.empty()) {
        Fail(FileResult::NotOpen, EBADF);
        return;
    }
    if (!replaceFailed_ && ::fsync(fd_) != 0) Fail(FileResult::WriteFailed, errno);
    CloseDescriptor();
    if (!replaceFailed_ && !RenameTemporaryFile(tempPath_, targetPath_, replace_)) {
        Fail(errno == EEXIST && !replace_ ? FileResult::Exists : FileResult::WriteFailed, errno);
    }
    if (replaceFailed_) {
        AbandonReplace();
        return;
    }
    SyncFolder(FolderOf(targetPath_));
    tempPath_.clear();
    targetPath_.clear();
}

void RegisterFile::AbandonReplace() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    RemoveTemporaryFile(tempPath_);
    tempPath_.clear();
    targetPath_.clear();
    replaceFailed_ = false;
}

bool RegisterFile::CheckOpen() {
    if (fd_ < 0) Fail(FileResult::NotOpen, EBADF);
    return fd_ >= 0;
}

void RegisterFile::CloseDescriptor() {
    const int fd = fd_;
    fd_ = -1;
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
    if (!tempPath_.empty()) {
        AbandonReplace();
        return;
    }
    if (!CheckOpen()) return;
    inPlace_ = false;
    CloseDescriptor();
}

}  // namespace kalviron
