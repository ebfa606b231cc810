// SPDX-License-Identifier: MIT
#include "kalviron/registers/register_file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "kalviron/base/follow_links.h"

namespace kalviron {

namespace {

// The result codes of the steps run one after another, with the first failure's error number.
class Steps {
  public:
    explicit Steps(int& error) : error_(error) {}
    // The result code of the step just run.
    FileResult Result() {
        const FileResult result = F.IOResult();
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
    F.IOResult();  // it was only opened to see that it can be
    return true;
}

RegisterFileWrite WriteRegisterFile(const std::string& name, const TKVRegs& regs, WriteMode mode) {
    RegisterFileWrite file;
    F.Bind(name);
    if (mode == WriteMode::New) {
        F.CreateNew();
    } else {
        F.CreateReplacing();
    }
    Steps steps(file.error);
    file.created = steps.Result();
    if (file.created != FileResult::Ok) return file;
    F.WriteRecord(regs);
    F.CommitReplace();
    file.written = steps.Result();
    return file;
}

RegisterFileLock::RegisterFileLock(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) return;
    const std::string path = FollowLinks(name) + ".lock";
    // Read-only suffices for flock, and lets a lock file made by another user be shared.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
}

RegisterFileLock::~RegisterFileLock() {
    if (fd_ >= 0) ::close(fd_);  // releases the lock
}

}  // namespace kalviron
