// SPDX-License-Identifier: MIT
#include "kalviron/base/end_signals.h"
#include "kalviron/base/standard_descriptors.h"
#include "kalviron/platform/simulated_processor.h"
#include "kalviron/registers/register_access.h"
#include "kalviron/shell/command_line.h"
#include "kalviron/shell/interactive.h"

using namespace kalviron;

int main(int argc, char** argv) {
    OpenClosedStandardDescriptors();
    // This build's processor is the simulated chip; its two variables are its own settings.
    SimulatedProcessor processor(SimulatedProcessorFiles::FromEnvironment());
    SetProcessor(processor);

    if (!RunCommandLineStep(SplitParameters(argc, argv))) {
        IgnoreFileSizeSignal();  // the apply mode's writers each see to it, when they write
        RunInteractive(processor);
    }
    return 0;
}
