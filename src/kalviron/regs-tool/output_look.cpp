// SPDX-License-Identifier: MIT
#include "kalviron/regs-tool/output_look.h"

#include <unistd.h>

#include <cstdlib>

#include "kalviron/base/environment_locale.h"

namespace kalviron {

OutputLook LookOfStandardOutput() {
    // Colour only on a terminal, and not there when NO_COLOR asks for none.
    return {EnvironmentLocaleIsUtf8(),
            isatty(STDOUT_FILENO) == 1 && !NoColorAsked(std::getenv("NO_COLOR"))};
}

}  // namespace kalviron
