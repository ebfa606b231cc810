// SPDX-License-Identifier: MIT
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <span>
#include <string>

namespace kalviron {

// The help file the compiler writes. It is written whole under a temporary name beside it and
// renamed over it only when complete, so that a failure, a file-size limit or a signal leaves the
// old file, or none, and never a part; nothing but that temporary file is ever removed. A
// symbolic link as the name writes the file it leads to, and stays.
class HelpOutputFile {
  public:
    explicit HelpOutputFile(std::string name);

    // Why the file must not be written, to follow "NAME: error: ", or empty when it may be: it is
    // there and is not a regular file (a device, a FIFO, a socket, a folder); it is the source
    // (`source`, by any name or link); it is a regular file this process may not write; it is
    // reached through a link that MayFollowLink refuses. Looks only; nothing is changed.
    std::string Refusal(const struct stat& source) const;

    // Writes `bytes` as the whole file; empty when done, else why not.
    std::string Write(std::span<const std::uint8_t> bytes) const;

  private:
    std::string target_;  // the name with its symbolic links followed
};

}  // namespace kalviron
