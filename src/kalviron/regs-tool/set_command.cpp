// SPDX-License-Identifier: MIT
// set [--dry-run] [FILE] NAME=VALUE...: the named fields of a register file, or of the processor.

#include <optional>
#include <string>
#include <vector>

#include "kalviron/platform/recording_processor.h"
#include "kalviron/registers/register_file_io.h"
#include "kalviron/registers/signature.h"
#include "kalviron/regs-tool/assignment.h"
#include "kalviron/regs-tool/field_view.h"
#include "kalviron/regs-tool/file_causes.h"
#include "kalviron/regs-tool/invocation.h"

namespace kalviron {

namespace {

// Every argument with "=" in it is an assignment, unless a slash comes before the "=": a file
// whose name holds "=" is named by a path (./x=1). The one argument left is the file.
bool IsAssignment(const std::string& operand) {
    const std::size_t equals = operand.find('=');
    return equals != std::string::npos && operand.find('/') > equals;
}

struct SetOperands {
    std::optional<std::string> file;
    std::vector<std::string> assignments;
};

// The first assignment that breaks a rule, told with what it leaves unchanged; the rules do not
// depend on what the fields hold, so this is asked before anything is touched.
std::optional<std::string> Refusal(const std::vector<std::string>& assignments, TKVRegs& regs,
                                   const std::string& unchanged) {
    for (const std::string& assignment : assignments) {
        if (const auto refusal = ApplyAssignment(assignment, regs)) {
            return *refusal + "; " + unchanged + " is unchanged";
        }
    }
    return std::nullopt;
}

// Reads the registers and writes them back changed, as one exclusive group on `cpu`.
void ChangeRegisters(Processor& cpu, const std::vector<std::string>& assignments,
                     ProcessorAccess& access, bool& kept) {
    SetProcessor(cpu);
    cpu.BeginExclusive();
    TKVRegs regs;
    ReadKVRegs(regs);
    kept = access.Kept();
    if (kept) {
        Refusal(assignments, regs, "");
        WriteKVRegs(regs);
    }
    cpu.EndExclusive();
}

int SetOnProcessor(Invocation& run, const std::vector<std::string>& assignments) {
    TKVRegs scratch;
    if (const auto refusal = Refusal(assignments, scratch, "the processor")) {
        return run.Fail(*refusal);
    }
    bool kept = false;
    if (!run.Has("--dry-run")) {
        // From the read to the write under the processor's lock: no other write comes between.
        ChangeRegisters(run.processor.Live(), assignments, run.processor, kept);
        return kept ? kExitOk : kExitError;
    }
    RecordingProcessor copy(run.processor.StateNow());
    if (!run.processor.Kept()) return kExitError;  // a trace from a made-up state tells nothing
    ChangeRegisters(copy, assignments, run.processor, kept);
    ClearProcessor();
    for (const std::string& line : copy.Lines()) run.output.out += line + "\n";
    return kExitOk;
}

// One round of a set on a file: None when a file appeared where there was none, and the set
// must start again on it.
std::optional<int> SetFileOnce(Invocation& run, const std::string& name,
                               const std::vector<std::string>& assignments) {
    // From the read to the replacement, so a set beside this one changes the file after it.
    const RegisterFileLock lock(name);
    if (lock.state() == RegisterFileLock::State::Failed) return run.Fail(LockFailure(name, lock));
    TKVRegs regs;
    regs.Signature.AssignCp437Bytes(SignatureCheck.view());
    const bool exists = lock.state() == RegisterFileLock::State::Held;
    // A new file is made only where nothing has the name, never through a link.
    if (!exists && RegisterFileExists(name, Existence::AnyEntry) &&
        !RegisterFileExists(name, Existence::LinksFollowed)) {
        return run.Fail(name + ": a symbolic link to nothing; set makes no file through it");
    }
    if (exists) {
        std::string error;
        if (!ReadLocked(name, lock, regs, error)) return run.Fail(error);
    }
    Refusal(assignments, regs, name);
    if (run.Has("--dry-run")) {
        run.output.out += ShowText(Printable(name), regs);
        return kExitOk;
    }
    std::string error;
    if (WriteWithCause(name, regs, exists ? WriteMode::Replace : WriteMode::New, error,
                       lock.Descriptor())) {
        return kExitOk;
    }
    if (!exists && error == ExistsError(name)) return std::nullopt;
    return run.Fail(error);
}

int SetOnFile(Invocation& run, const std::string& name,
              const std::vector<std::string>& assignments) {
    TKVRegs scratch;
    if (const auto refusal = Refusal(assignments, scratch, name)) return run.Fail(*refusal);
    for (int round = 0; round < 100; ++round) {
        if (const std::optional<int> code = SetFileOnce(run, name, assignments)) return *code;
    }
    return run.Fail(name + " is locked by another process");
}

}  // namespace

int RunSet(Invocation& run) {
    SetOperands operands;
    for (const std::string& operand : run.operands) {
        if (IsAssignment(operand)) {
            operands.assignments.push_back(operand);
        } else if (operands.file) {
            return UsageError(run.output, "set: more than one FILE (" + *operands.file + " and " +
                                              operand + "); a name with = in it is ./NAME");
        } else {
            operands.file = operand;
        }
    }
    if (operands.assignments.empty()) return UsageError(run.output, "set: no NAME=VALUE");
    if (!operands.file) return SetOnProcessor(run, operands.assignments);
    return SetOnFile(run, *operands.file, operands.assignments);
}

}  // namespace kalviron
