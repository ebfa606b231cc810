// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kalviron/base/printable.h"
#include "kalviron/registers/kv_regs.h"
#include "kalviron/registers/register_access.h"
#include "kalviron/regs-tool/regs_tool.h"

namespace kalviron {

// One parsed command line of kalviron-regs, as its commands see it.
struct Invocation {
    std::vector<std::string> options;
    std::vector<std::string> operands;
    ProcessorAccess& processor;
    ToolOutput& output;

    bool Has(std::string_view option) const {
        return std::ranges::find(options, option) != options.end();
    }
    // One line, whatever the names in it hold; none for an empty message (the processor that
    // could not be read has said why in its own line).
    int Fail(const std::string& message) const {
        if (!message.empty()) output.err += "kalviron-regs: " + Printable(message) + "\n";
        return kExitError;
    }
};

inline constexpr std::string_view kProcessorName = "processor";

// The processor's registers, read through its read-only access; none when its state could not
// be read (registers shown or saved then would be made up).
inline std::optional<TKVRegs> ReadProcessor(const Invocation& run) {
    SetProcessor(run.processor.Reader());
    TKVRegs regs;
    ReadKVRegs(regs);
    if (!run.processor.Kept()) return std::nullopt;
    return regs;
}

// The problem, then the usage, on standard error; the exit code of an error.
int UsageError(ToolOutput& output, const std::string& problem);

// set: the named fields of a register file, or of the processor.
int RunSet(Invocation& run);

}  // namespace kalviron
