// SPDX-License-Identifier: MIT
#pragma once

#include "kalviron/platform/simulated_processor.h"

namespace kalviron {

// The interactive program: the application object and its configuration dialog, with the
// processor's warnings shown in the dialog.
void RunInteractive(SimulatedProcessor& processor);

}  // namespace kalviron
