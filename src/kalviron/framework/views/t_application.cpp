// SPDX-License-Identifier: MIT
#include "kalviron/framework/views/t_application.h"

namespace kalviron {

// Passes the terminal on to TProgram and adds no state of its own.
TApplication::TApplication(Terminal& terminal) : TProgram(terminal) {}

TApplication::~TApplication() = default;

}  // namespace kalviron
