// SPDX-License-Identifier: MIT
#include "kalviron/registers/register_file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "kalviron/base/file_lock.h"
#include "kalviron/base/full_io.h"

namespace kalviron {

namespace {

// The result codes of the steps run one after another, with the first failure's error number.
class Steps {
  public:
    explicit Steps(int& error) : error_(error) {}
    // The result code of the step just run.
    FileResult Result() {
        const FileResult result = F.IOResult();
        // Later steps must not replace the cause: after a missing file gives ENOENT, the read and
        // the close fail with EBADF, and error_ stays ENOENT.
        if (result != FileResult::Ok && !failed_) {
            failed_ = true;
            error_ = F.LastError();
        }
        return result;
    }

  private:
    int& error_;
    bool failed_ = false;
};

}  // namespace

RegisterFileRead ReadRegisterFile(const std::string& name, OpenMode mode) {
    RegisterFileRead file;
    F.Bind(name);
    if (mode == OpenMode::Reading) {
        F.OpenForReading();
    } else {
        F.OpenExisting();
    }
    Steps steps(file.error);
    file.opened = steps.Result();
    F.ReadRecord(file.regs);
    file.read = steps.Result();
    F.Close();
    file.closed = steps.Result();
    return file;
}

bool RegisterFileExists(const std::string& name, Existence sense) {
    struct stat info {};
    switch (sense) {
        case Existence::AnyEntry:
            return ::lstat(name.c_str(), &info) == 0;
        case Existence::LinksFollowed:
            return ::stat(name.c_str(), &info) == 0;
        case Existence::Openable:
            break;
    }
    F.Bind(name);
    F.OpenExisting();
    if (F.IOResult() != FileResult::Ok) return false;
    F.Close();
    // Collects the code of the close, which F would otherwise hand to its next user as the result
    // of that user's first step.
    F.IOResult();  // it was only opened to see that it can be
    return true;
}

RegisterFileWrite WriteRegisterFile(const std::string& name, const TKVRegs& regs, WriteMode mode,
                                    int held) {
    RegisterFileWrite file;
    F.Bind(name);
    if (mode == WriteMode::New) {
        F.CreateNew();
    } else {
        // Without `held`, a write in place would open the file anew and wait for the caller's own
        // lock, since flock sets separate opens against each other even within one process.
        F.CreateReplacing(held);
    }
    Steps steps(file.error);
    file.created = steps.Result();
    // `written` is still Ok here, so `created` has to be looked at first.
    if (file.created != FileResult::Ok) return file;
    F.WriteRecord(regs);
    // Runs after a failed write too: it then drops the replacement instead of renaming it, and
    // `written` keeps the write's failure.
    F.CommitReplace();
    file.written = steps.Result();
    return file;
}

RegisterFileLock::RegisterFileLock(const std::string& name) {
    failure_ = FileResult::CannotOpen;
    if (name.empty() || name.find('\0') != std::string::npos) {
        error_ = ENOENT;
        return;
    }
    // Each round is one replacement by another writer while this one waited.
    for (int round = 0; round < 100; ++round) {
        // O_CLOEXEC matters for the lock: a started program that inherited the descriptor would
        // keep the file locked after the close here.
        const int fd = ::open(name.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0 && errno == ENOENT) {
            // failure_ stays CannotOpen and error_ 0, so state() is what tells a missing file from
            // a failure.
            state_ = State::Missing;
            return;
        }
        if (fd < 0) {
            error_ = errno;
            // A folder refuses O_RDWR with EISDIR, so it never gets as far as the S_ISREG test
            // below.
            if (error_ == EISDIR || error_ == ENXIO) failure_ = FileResult::NotRegularFile;
            return;
        }
        struct stat held {};
        if (::fstat(fd, &held) != 0) {
            error_ = errno;
            ::close(fd);
            return;
        }
        if (!S_ISREG(held.st_mode)) {
            failure_ = FileResult::NotRegularFile;
            ::close(fd);
            return;
        }
        const LockOutcome locked = LockFile(fd, LockKind::Exclusive);
        if (locked != LockOutcome::Locked) {
            error_ = errno;
            if (locked == LockOutcome::Busy) failure_ = FileResult::Locked;
            ::close(fd);
            return;
        }
        struct stat named {};
        // A rename over the name leaves this lock on the old inode, so device and inode are
        // compared after the wait. The second fstat also renews the size: a 40-byte file cut to 31
        // meanwhile counts as 31.
        if (::fstat(fd, &held) == 0 && ::stat(name.c_str(), &named) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
            fd_ = fd;
            size_ = static_cast<long long>(held.st_size);
            state_ = State::Held;
            failure_ = FileResult::Ok;
            return;
        }
        ::close(fd);  // replaced while waiting: the new file is the one to lock
    }
    failure_ = FileResult::Locked;
}

RegisterFileLock::~RegisterFileLock() {
    if (fd_ >= 0) ::close(fd_);  // releases the lock
}

// Reads on from the descriptor's offset, which is 0 after the constructor; a second call would
// start at byte 31.
FileResult RegisterFileLock::ReadRecord(TKVRegs& regs) const {
    if (fd_ < 0) return FileResult::NotOpen;
    // A file of 20 bytes gives ShortRecord and leaves the caller's regs untouched.
    TKVRegs incoming;
    int error = 0;
    if (ReadFully(fd_, &incoming, sizeof incoming, &error) < sizeof incoming) {
        return error != 0 ? FileResult::ReadFailed : FileResult::ShortRecord;
    }
    regs = incoming;
    return FileResult::Ok;
}

}  // namespace kalviron
