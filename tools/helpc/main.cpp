// SPDX-License-Identifier: MIT
#include <iostream>
#include <string>
#include <vector>

#include "help_compiler.h"

using namespace kalviron;

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunHelpCompiler(args, std::cerr);
}
