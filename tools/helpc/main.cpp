// SPDX-License-Identifier: MIT
#include <iostream>
#include <string>
#include <vector>

#include "help_compiler.h"
#include "kalviron/base/end_signals.h"
#include "kalviron/base/standard_descriptors.h"

using namespace kalviron;

int main(int argc, char** argv) {
    // A closed standard descriptor would otherwise become the help file's, and the messages
    // would land in it; a file-size limit is a write error, not the end of the process.
    OpenClosedStandardDescriptors();
    IgnoreFileSizeSignal();
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunHelpCompiler(args, std::cerr);
}
