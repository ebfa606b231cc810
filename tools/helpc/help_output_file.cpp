// SPDX-License-Identifier: MIT
#include "help_output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "kalviron/base/follow_links.h"
#include "kalviron/base/full_io.h"
#include "kalviron/base/temporary_files.h"

namespace kalviron {

namespace {

std::string CannotWrite(int error) {
    return std::string("cannot write the help file: ") + std::strerror(error);
}

// What the new file takes from the one it replaces: its mode and, where this process may give a
// file away (root), its owner; a new name gets what the umask leaves.
struct Inherited {
    mode_t Mode = 0666;
    bool Replaces = false;
    uid_t Owner = 0;
    gid_t Group = 0;
};

Inherited InheritedFrom(const std::string& target) {
    Inherited inherited;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        inherited = {old.st_mode & 0777, true, old.st_uid, old.st_gid};
        return inherited;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    inherited.Mode &= ~mask;
    return inherited;
}

// Fills the open temporary file; 0, or the errno of the failure.
int Fill(int fd, std::span<const std::uint8_t> bytes, const Inherited& inherited) {
    int error = 0;
    if (WriteFully(fd, bytes.data(), bytes.size(), &error) != bytes.size()) {
        return error != 0 ? error : EIO;
    }
    if (inherited.Replaces && (inherited.Owner != ::geteuid() || inherited.Group != ::getegid())) {
        // Only root may; for anyone else the file simply stays theirs.
        [[maybe_unused]] const int given = ::fchown(fd, inherited.Owner, inherited.Group);
    }
    if (::fchmod(fd, inherited.Mode) != 0 || ::fsync(fd) != 0) return errno;
    return 0;
}

}  // namespace

HelpOutputFile::HelpOutputFile(std::string name) : target_(FollowLinks(std::move(name))) {}

std::string HelpOutputFile::Refusal(const struct stat& source) const {
    if (target_.find('\0') != std::string::npos) return CannotWrite(EINVAL);
    struct stat there {};
    if (::stat(target_.c_str(), &there) != 0) {
        return errno == ENOENT ? std::string() : CannotWrite(errno);
    }
    if (!S_ISREG(there.st_mode)) return "not a regular file; it is left as it is";
    if (there.st_dev == source.st_dev && there.st_ino == source.st_ino) {
        return "is the source file; nothing is written";
    }
    if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) return CannotWrite(errno);
    return {};
}

std::string HelpOutputFile::Write(std::span<const std::uint8_t> bytes) const {
    const Inherited inherited = InheritedFrom(target_);
    std::string temporary;
    const int fd = CreateTemporaryFileBeside(target_, temporary);
    if (fd < 0) return CannotWrite(errno);
    int error = Fill(fd, bytes, inherited);
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && !RenameTemporaryFile(temporary, target_)) error = errno;
    if (error != 0) {
        RemoveTemporaryFile(temporary);
        return CannotWrite(error);
    }
    return {};
}

}  // namespace kalviron
