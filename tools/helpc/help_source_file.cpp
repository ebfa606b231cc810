// SPDX-License-Identifier: MIT
#include "help_source_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "kalviron/base/full_io.h"

namespace kalviron {

namespace {

// Reads a whole help source into memory, together with the stat of the file it came from.
// ReadHelpSourceFile checks the name, opens it and checks the descriptor again, since the name may
// lead elsewhere by then; ReadAll then fills Text in pieces of 65536 bytes. On an error Text is
// cleared, so a caller gets either the full text or a message.
constexpr std::size_t kChunk = std::size_t{1} << 16;

std::string CannotRead(int error) {
    return std::string("cannot read the file: ") + std::strerror(error);
}

std::string TooLarge() {
    return "larger than the " + std::to_string(kMaxHelpSourceSize) +
           " bytes a help source may have";
}

// Fills `source.Text` from `fd`; false with `source.Error` set.
bool ReadAll(int fd, HelpSourceFile& source) {
    const auto expected = static_cast<std::uint64_t>(source.File.st_size);
    source.Text.reserve(static_cast<std::size_t>(expected) + kChunk);  // no growing past it
    for (;;) {
        const std::size_t had = source.Text.size();
        // Text grows by a full chunk before the read and is cut back to what arrived, so no unread
        // zero bytes stay at its end, even after an error.
        source.Text.resize(had + kChunk);
        int error = 0;
        const std::size_t got = ReadFully(fd, source.Text.data() + had, kChunk, &error);
        source.Text.resize(had + got);
        if (error != 0) {
            source.Error = CannotRead(error);
            return false;
        }
        // Checked after each piece, so at most one chunk past the limit is ever held.
        if (source.Text.size() > kMaxHelpSourceSize) {
            source.Error = TooLarge();  // it grew while read
            return false;
        }
        // A short count without an error is the end of the file. A file of exactly 65536 bytes
        // takes a second round, which gets 0.
        if (got < kChunk) return true;
    }
}

}  // namespace

HelpSourceFile ReadHelpSourceFile(const std::string& name) {
    HelpSourceFile source;
    if (name.find('\0') != std::string::npos) {
        source.Error = CannotRead(EINVAL);
        return source;
    }
    struct stat named {};
    if (::stat(name.c_str(), &named) != 0) {
        source.Error = CannotRead(errno);
        return source;
    }
    if (!S_ISREG(named.st_mode)) {
        source.Error = "not a regular file";
        return source;
    }
    // O_NONBLOCK: should the name be swapped for a FIFO since, the open does not wait on it.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        source.Error = CannotRead(errno);
        return source;
    }
    // Taken from the descriptor, so File describes the file that is read, whatever the name leads
    // to now.
    if (::fstat(fd, &source.File) != 0) {
        source.Error = CannotRead(errno);
    } else if (!S_ISREG(source.File.st_mode)) {
        source.Error = "not a regular file";
    } else if (static_cast<std::uint64_t>(source.File.st_size) > kMaxHelpSourceSize) {
        source.Error = TooLarge();
    } else {
        ReadAll(fd, source);
    }
    ::close(fd);
    if (!source.Error.empty()) source.Text.clear();
    return source;
}

}  // namespace kalviron
