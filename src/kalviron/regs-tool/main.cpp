// SPDX-License-Identifier: MIT
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "kalviron/base/full_io.h"
#include "kalviron/base/standard_descriptors.h"
#include "kalviron/base/temporary_files.h"
#include "kalviron/platform/simulated_processor.h"
#include "kalviron/regs-tool/regs_tool.h"

namespace kalviron {

namespace {

// This build's processor is the simulated chip, set up by its own two variables. It is made
// only when a command needs it, so commands on files never read its state.
class SimulatedProcessorAccess final : public ProcessorAccess {
  public:
    Processor& Live() override {
        if (!live_) live_.emplace(SimulatedProcessorFiles::FromEnvironment());
        return *live_;
    }
    ChipState StateNow() override {
        SimulatedProcessorFiles files = SimulatedProcessorFiles::FromEnvironment();
        files.tracePath.clear();
        files.stateReadOnly = true;
        SimulatedProcessor copy(files);
        ChipState state = copy.State();
        readFailed_ = readFailed_ || !copy.StateKept();
        return state;
    }
    // A state that could not be read or saved has already said why, in its one warning line.
    bool Kept() override { return !readFailed_ && (!live_ || live_->StateKept()); }

  private:
    std::optional<SimulatedProcessor> live_;
    bool readFailed_ = false;  // by StateNow
};

// The system's error number, or 0 when all of it went out.
int WriteOut(int fd, const std::string& text) {
    int error = 0;
    return WriteFully(fd, text.data(), text.size(), &error) == text.size() ? 0 : error;
}

}  // namespace

}  // namespace kalviron

using namespace kalviron;

int main(int argc, char** argv) {
    OpenClosedStandardDescriptors();
    ProtectFileWrites();
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    ToolOutput output;
    output.look = LookOfStandardOutput;
    int code = kExitError;
    {
        SimulatedProcessorAccess processor;
        code = RunRegsTool(args, processor, output);
    }  // the processor's trace and state are out before anything is said
    if (const int error = WriteOut(STDOUT_FILENO, output.out); error != 0) {
        output.err +=
            std::string("kalviron-regs: cannot write the output: ") + std::strerror(error) + "\n";
        code = kExitError;
    }
    WriteOut(STDERR_FILENO, output.err);
    return code;
}
