// SPDX-License-Identifier: MIT
#include "kalviron/shell/command_line.h"

#include "kalviron/registers/register_access.h"
#include "kalviron/shell/apply_mode.h"

namespace kalviron {

std::vector<std::string> SplitParameters(int argc, const char* const* argv) {
    std::vector<std::string> parameters;
    for (int i = 1; i < argc; ++i) {
        std::string piece;
        for (const char* p = argv[i]; *p != '\0'; ++p) {
            if (static_cast<unsigned char>(*p) <= 0x20) {
                if (!piece.empty()) parameters.push_back(std::move(piece));
                piece.clear();
            } else {
                piece += *p;
            }
        }
        if (!piece.empty()) parameters.push_back(std::move(piece));
    }
    return parameters;
}

bool RunCommandLineStep(const std::vector<std::string>& parameters) {
    BlockRegisterAccesses = false;
    if (parameters.size() == 1 && parameters[0] == "-x") BlockRegisterAccesses = true;
    if (parameters.size() == 1 && !BlockRegisterAccesses) {
        ApplyRegisterFile(parameters[0]);
        return true;
    }
    return false;
}

}  // namespace kalviron
