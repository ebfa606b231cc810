// SPDX-License-Identifier: MIT
#include "kalviron/shell/apply_mode.h"

#include <csignal>
#include <cstdio>

#include "kalviron/base/end_signals.h"
#include "kalviron/base/printable.h"
#include "kalviron/registers/kv_regs.h"
#include "kalviron/registers/register_access.h"
#include "kalviron/registers/register_file_io.h"
#include "kalviron/registers/signature.h"

namespace kalviron {

namespace {

void PrintErrorLine(const std::string& name) {
    // A reader that has gone away must not turn the exit code into a signal's, nor a file-size
    // limit end the program.
    std::signal(SIGPIPE, SIG_IGN);
    IgnoreFileSizeSignal();
    std::string line = "\aError reading file: ";
    // The name as typed, but for what a terminal would take as a control.
    line += Printable(name);
    line += "\r\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

void ApplyRegisterFile(const std::string& name) {
    const RegisterFileRead file = ReadRegisterFile(name);
    // The open, the read and the close all count, then the signature.
    const bool read = file.opened == FileResult::Ok && file.read == FileResult::Ok &&
                      file.closed == FileResult::Ok;
    if (!read || !HasSignature(file.regs)) {
        PrintErrorLine(name);
        return;
    }
    WriteKVRegs(file.regs);
}

}  // namespace kalviron
