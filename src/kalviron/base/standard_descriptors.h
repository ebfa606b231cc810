// SPDX-License-Identifier: MIT
#pragma once

namespace kalviron {

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed, so that the first file
// the program opens never becomes its standard input, output or error (a warning would then
// land in the processor trace, say). Run first, before anything else opens a file. Returns the
// descriptors that were closed, as bits (1 << fd): output meant for one of them went nowhere.
int OpenClosedStandardDescriptors();

}  // namespace kalviron
