#include "base/standard_descriptors.h"
#include "platform/simulated_processor.h"
#include "registers/register_access.h"
#include "shell/command_line.h"
#include "shell/interactive.h"

int main(int argc, char** argv) {
    OpenClosedStandardDescriptors();
    // This build's processor is the simulated chip; its two variables are its own settings.
    SimulatedProcessor processor(SimulatedProcessorFiles::FromEnvironment());
    SetProcessor(processor);

    if (!RunCommandLineStep(SplitParameters(argc, argv))) RunInteractive(processor);
    return 0;
}
