// SPDX-License-Identifier: MIT
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "kalviron/base/end_signals.h"
#include "kalviron/base/full_io.h"
#include "kalviron/base/standard_descriptors.h"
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
    Processor& Reader() override {
        if (!reader_) {
            SimulatedProcessorFiles files = SimulatedProcessorFiles::FromEnvironment();
            files.stateReadOnly = true;
            reader_.emplace(files);
        }
        return *reader_;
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
    bool Kept() override {
        return !readFailed_ && (!live_ || live_->StateKept()) && (!reader_ || reader_->StateKept());
    }

  private:
    std::optional<SimulatedProcessor> live_;
    std::optional<SimulatedProcessor> reader_;
    bool readFailed_ = false;  // by StateNow
};

// The system's error number, or 0 when all of it went out. A descriptor that was closed when
// the program started (now /dev/null) takes nothing.
int WriteOut(int fd, const std::string& text, bool wasClosed) {
    if (text.empty()) return 0;
    if (wasClosed) return EBADF;
    IgnoreFileSizeSignal();
    int error = 0;
    if (WriteFully(fd, text.data(), text.size(), &error) < text.size()) {
        return error != 0 ? error : EIO;
    }
    return 0;
}

}  // namespace

}  // namespace kalviron

using namespace kalviron;

int main(int argc, char** argv) {
    const int closed = OpenClosedStandardDescriptors();
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    ToolOutput output;
    output.look = LookOfStandardOutput;
    int code = kExitError;
    {
        SimulatedProcessorAccess processor;
        code = RunRegsTool(args, processor, output);
    }  // the processor's trace and state are out before anything is said
    if (const int error = WriteOut(STDOUT_FILENO, output.out, closed & (1 << STDOUT_FILENO));
        error != 0) {
        output.err +=
            std::string("kalviron-regs: cannot write the output: ") + std::strerror(error) + "\n";
        code = kExitError;
    }
    WriteOut(STDERR_FILENO, output.err, closed & (1 << STDERR_FILENO));
    return code;
}
