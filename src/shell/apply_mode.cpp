#include "kalviron/shell/apply_mode.h"

#include <csignal>
#include <cstdio>

#include "kalviron/registers/kv_regs.h"
#include "kalviron/registers/register_access.h"
#include "kalviron/registers/register_file.h"
#include "kalviron/registers/signature.h"

namespace {

void PrintErrorLine(const std::string& name) {
    // A reader that has gone away must not turn the exit code into a signal's.
    std::signal(SIGPIPE, SIG_IGN);
    std::string line = "\aError reading file: ";
    line += name;
    line += "\r\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

void ApplyRegisterFile(const std::string& name) {
    TKVRegs regs;
    // Open, read and close run whatever happens; the result covers all three.
    F.Bind(name);
    F.OpenExisting();
    F.ReadRecord(regs);
    F.Close();
    if (F.IOResult() != FileResult::Ok || !HasSignature(regs)) {
        PrintErrorLine(name);
        return;
    }
    WriteKVRegs(regs);
}
