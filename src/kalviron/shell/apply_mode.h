// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace kalviron {

// Writes the registers stored in the named register file to the processor, or, when the file
// cannot be opened or read or carries no signature, prints BEL "Error reading file: " NAME CR LF
// on stdout and touches no register. Nothing else of the program is set up for it.
void ApplyRegisterFile(const std::string& name);

}  // namespace kalviron
