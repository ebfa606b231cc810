// SPDX-License-Identifier: MIT
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "kalviron/framework/help/help_file.h"

namespace kalviron {

// The largest source read: a help file holds no more than this, and the source is read whole.
inline constexpr std::uint64_t kMaxHelpSourceSize = kMaxHelpFileSize;

struct HelpSourceFile {
    std::string Text;
    struct stat File {};  // of the file read, to know it again by another name
    std::string Error;    // empty when it was read; else why not, to follow "NAME: error: "
};

// Reads a help source whole. Anything but a regular file (a device, a FIFO, a folder) is
// refused before it is opened, so nothing waits on it or reads it without end; so is a file
// larger than kMaxHelpSourceSize, which is also not read past that size should it grow.
HelpSourceFile ReadHelpSourceFile(const std::string& name);

}  // namespace kalviron
