// SPDX-License-Identifier: MIT
#include "help_output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "kalviron/base/file_replacement.h"
#include "kalviron/base/follow_links.h"
#include "kalviron/base/printable.h"

namespace kalviron {

namespace {

// Decides whether a help file may be written at a name and then replaces it, reporting each
// outcome as a string that is empty on success. The constructor follows the links once, and both
// the check and the write use that stored name. Write does not call Refusal, so a caller that
// wants the source file protected has to ask Refusal first.
std::string CannotWrite(int error) {
    return std::string("cannot write the help file: ") + std::strerror(error);
}

}  // namespace

HelpOutputFile::HelpOutputFile(std::string name) : target_(FollowLinks(std::move(name))) {}

std::string HelpOutputFile::Refusal(const struct stat& source) const {
    // A std::string may hold a NUL, but c_str() would end there for the system calls, which would
    // then look at a shorter name.
    if (target_.find('\0') != std::string::npos) return CannotWrite(EINVAL);
    if (!MayFollowLink(target_)) {
        return "a symbolic link of another user in a folder that anyone may write; it is not "
               "followed";
    }
    struct stat there {};
    // A target that does not exist yet is no obstacle; other stat errors are reported.
    if (::stat(target_.c_str(), &there) != 0) {
        return errno == ENOENT ? std::string() : CannotWrite(errno);
    }
    if (!S_ISREG(there.st_mode)) return "not a regular file; it is left as it is";
    if (there.st_dev == source.st_dev && there.st_ino == source.st_ino) {
        return "is the source file; nothing is written";
    }
    // A rename needs rights on the folder, not on the old file, so a read-only target has to be
    // refused here. AT_EACCESS asks for the effective user, where the default asks for the real
    // one.
    if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) return CannotWrite(errno);
    return {};
}

std::string HelpOutputFile::Write(std::span<const std::uint8_t> bytes) const {
    // Written beside the target and renamed over it, with the old file's mode and owner.
    const WholeFileWrite written = WriteWholeFile(target_, bytes);
    switch (written.outcome) {
        case FileReplacement::Outcome::Ok:
            return {};
        case FileReplacement::Outcome::NotRegularFile:
            return "not a regular file; it is left as it is";
        case FileReplacement::Outcome::Busy:
            return "cannot write the help file: another process is writing it";
        case FileReplacement::Outcome::Failed:
            break;
    }
    if (written.error == EEXIST) {
        // The name that exists is the temporary file's, not the output's: say which.
        return "cannot write the help file: " + Printable(ReplacementNameFor(target_)) +
               " is in the way, and is not a leftover this run may remove";
    }
    return CannotWrite(written.error);
}

}  // namespace kalviron
