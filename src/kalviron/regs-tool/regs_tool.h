// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kalviron/platform/chip_state.h"
#include "kalviron/platform/processor.h"
#include "kalviron/regs-tool/output_look.h"

namespace kalviron {

// kalviron-regs: the registers and register files from scripts. Everything but the process
// itself (its arguments, the processor, its output) comes in here, so tests run it in memory.

// The processor the commands reach.
class ProcessorAccess {
  public:
    virtual ~ProcessorAccess() = default;
    // The processor that apply and set write.
    virtual Processor& Live() = 0;
    // The processor as the commands that only read it (show, diff, save, map, explain, check)
    // reach it: nothing they do is ever written back, a damaged state included.
    virtual Processor& Reader() = 0;
    // The processor's state now, found without changing anything: what a dry run starts from.
    virtual ChipState StateNow() = 0;
    // False when an access made through Live() did not last (its result could not be kept):
    // the command then fails, whatever it did.
    virtual bool Kept() = 0;
};

struct ToolOutput {
    std::string out;
    std::string err;
    // What `out` can show, asked only by the commands that draw; unset: ASCII, no colour.
    std::function<OutputLook()> look;

    OutputLook Look() const { return look ? look() : OutputLook{}; }
};

// Exit codes: 0 success (diff: equal; check: no warning), 1 diff found differences or check
// warnings, 2 any error.
inline constexpr int kExitOk = 0;
inline constexpr int kExitDiffer = 1;
inline constexpr int kExitWarned = 1;
inline constexpr int kExitError = 2;

// Runs one command line, without the program's name.
int RunRegsTool(const std::vector<std::string>& args, ProcessorAccess& processor,
                ToolOutput& output);

}  // namespace kalviron
