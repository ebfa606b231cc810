// SPDX-License-Identifier: MIT
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace kalviron {

// Whole transfers on a file descriptor: a read or write may move fewer bytes than asked, or be
// interrupted by a signal before it moved any, so both go on until all is done. Only read(),
// write() and errno are used, so the functions may run in a signal handler.

namespace full_io_detail {

// Calls `transfer(fd, p, n)` (read or write) until `size` bytes moved or it moved none.
template <class Byte, class Transfer>
std::size_t Fully(Transfer transfer, int fd, Byte* p, std::size_t size, int* error) {
    if (error != nullptr) *error = 0;
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = transfer(fd, p + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (error != nullptr) *error = n < 0 ? errno : 0;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return done;
}

}  // namespace full_io_detail

// Reads `size` bytes into `data`; the count read. Fewer at the end of the file (`*error` is
// then 0) or on an error (`*error` is its errno); `*error` is 0 when all was read.
inline std::size_t ReadFully(int fd, void* data, std::size_t size, int* error = nullptr) {
    return full_io_detail::Fully([](int f, char* p, std::size_t n) { return ::read(f, p, n); }, fd,
                                 static_cast<char*>(data), size, error);
}

// Writes the `size` bytes at `data`; the count written. Fewer on an error (`*error` is its
// errno, or 0 when the system wrote nothing without saying why); `*error` is 0 when all was
// written.
inline std::size_t WriteFully(int fd, const void* data, std::size_t size, int* error = nullptr) {
    return full_io_detail::Fully(
        [](int f, const char* p, std::size_t n) { return ::write(f, p, n); }, fd,
        static_cast<const char*>(data), size, error);
}

}  // namespace kalviron
