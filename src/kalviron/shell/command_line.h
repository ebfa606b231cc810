// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace kalviron {

// The parameters as the command tail gives them: every character of code 20h and below
// separates parameters, there is no quoting, and empty pieces are no parameters. The shell has
// already split the tail into argv, so an argument holding a blank counts as two parameters.
std::vector<std::string> SplitParameters(int argc, const char* const* argv);

// The command-line step, before anything of the interactive program: sets
// BlockRegisterAccesses for exactly one parameter "-x" (exact, case counted), and for exactly
// one other parameter applies that register file. True when it did, and the program ends.
bool RunCommandLineStep(const std::vector<std::string>& parameters);

}  // namespace kalviron
