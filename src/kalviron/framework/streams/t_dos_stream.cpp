// SPDX-License-Identifier: MIT
#include "kalviron/framework/streams/t_dos_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "kalviron/base/full_io.h"

namespace kalviron {

namespace {

// -1 for a mode we do not know.
int OpenFlags(std::uint16_t mode) {
    switch (mode) {
        case stCreate:
            return O_RDWR | O_CREAT | O_TRUNC;
        case stOpenRead:
            return O_RDONLY;
        case stOpenWrite:
            return O_WRONLY;
        case stOpen:
            return O_RDWR;
        default:
            return -1;
    }
}

// Opens a regular file only. O_NONBLOCK keeps a FIFO or a device from blocking the open; the
// flag is taken off again once fstat has shown a regular file.
int OpenRegularFile(const std::string& name, int flags) {
    int fd = -1;
    do {
        // A signal can interrupt the open, so EINTR tries again. The 0666 matters only when
        // O_CREAT makes a new file, and the process's umask narrows it.
        fd = ::open(name.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // Set after the close, which could overwrite errno; the constructor passes it on as
        // ErrorInfo. When fstat itself fails, st is still zeroed, so the result is EINVAL.
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    // F_SETFL replaces the status flags as a whole, so they are read first and only O_NONBLOCK is
    // cleared.
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

TDosStream::TDosStream(const std::string& name, std::uint16_t mode) {
    const int flags = OpenFlags(mode);
    // c_str() would end at an embedded NUL and open a different, shorter name.
    if (flags >= 0 && name.find('\0') == std::string::npos) handle_ = OpenRegularFile(name, flags);
    if (handle_ < 0) Error(stInitError, flags >= 0 ? errno : EINVAL);
}

TDosStream::~TDosStream() {
    if (handle_ >= 0) ::close(handle_);
}

void TDosStream::Read(void* buf, std::size_t count) {
    auto* out = static_cast<std::uint8_t*>(buf);
    // Fewer bytes: an error, or the end of the file.
    const std::size_t done = Status == stOk && handle_ >= 0 ? ReadFully(handle_, out, count) : 0;
    // Bytes that did arrive are kept and only the tail is zeroed: asked for 4 with 1 left, done is
    // 1 and bytes 1 to 3 become zero. After an earlier error done is 0, so the whole buffer is
    // cleared. A count of 0 sets no error, even without an open file.
    if (done < count) {
        std::memset(out + done, 0, count - done);
        Error(stReadError);
    }
}

void TDosStream::Write(const void* buf, std::size_t count) {
    if (Status != stOk || count == 0) return;
    if (handle_ < 0) {
        Error(stWriteError);
        return;
    }
    int error = 0;
    if (WriteFully(handle_, buf, count, &error) < count) Error(stWriteError, error);
}

std::int64_t TDosStream::GetPos() {
    if (handle_ < 0) return -1;
    // Moving by 0 from the current place reports the position without changing it.
    return static_cast<std::int64_t>(::lseek(handle_, 0, SEEK_CUR));
}

std::int64_t TDosStream::GetSize() {
    if (handle_ < 0) return -1;
    struct stat st {};
    if (::fstat(handle_, &st) != 0) return -1;
    return static_cast<std::int64_t>(st.st_size);
}

void TDosStream::Seek(std::int64_t pos) {
    if (Status != stOk) return;
    // There is no upper bound: lseek accepts a place past the end, so the seek succeeds and a read
    // there then fails.
    if (handle_ < 0 || pos < 0 || ::lseek(handle_, static_cast<off_t>(pos), SEEK_SET) < 0) {
        Error(stError);
    }
}

}  // namespace kalviron
