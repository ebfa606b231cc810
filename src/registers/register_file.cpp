#include "registers/register_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

RegisterFile F;

RegisterFile::~RegisterFile() {
    if (fd_ >= 0) ::close(fd_);
}

void RegisterFile::Bind(std::string name) {
    name_ = std::move(name);
}

void RegisterFile::Fail(FileResult result, int error) {
    if (result_ == FileResult::Ok) result_ = result;
    lastError_ = error;
}

FileResult RegisterFile::IOResult() {
    const FileResult result = result_;
    result_ = FileResult::Ok;
    return result;
}

bool RegisterFile::OpenRegular(int flags, FileResult failure) {
    if (fd_ >= 0) Close();  // at most one register file is open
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

void RegisterFile::Create() {
    OpenRegular(O_WRONLY | O_CREAT | O_TRUNC, FileResult::CannotCreate);
}

void RegisterFile::ReadRecord(TKVRegs& record) {
    if (fd_ < 0) {
        Fail(FileResult::NotOpen, EBADF);
        return;
    }
    TKVRegs incoming;
    auto* p = reinterpret_cast<unsigned char*>(&incoming);
    std::size_t got = 0;
    while (got < sizeof incoming) {
        const ssize_t n = ::read(fd_, p + got, sizeof incoming - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Fail(FileResult::ReadFailed, errno);
            return;
        }
        if (n == 0) {
            Fail(FileResult::ShortRecord, 0);
            return;
        }
        got += static_cast<std::size_t>(n);
    }
    record = incoming;
}

void RegisterFile::WriteRecord(const TKVRegs& record) {
    if (fd_ < 0) {
        Fail(FileResult::NotOpen, EBADF);
        return;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(&record);
    std::size_t put = 0;
    while (put < sizeof record) {
        const ssize_t n = ::write(fd_, p + put, sizeof record - put);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Fail(FileResult::WriteFailed, n < 0 ? errno : 0);
            return;
        }
        put += static_cast<std::size_t>(n);
    }
}

void RegisterFile::Close() {
    if (fd_ < 0) {
        Fail(FileResult::NotOpen, EBADF);
        return;
    }
    const int fd = fd_;
    fd_ = -1;
    // The descriptor is gone whatever close answers, so it is never retried.
    if (::close(fd) != 0) Fail(FileResult::CloseFailed, errno);
}
