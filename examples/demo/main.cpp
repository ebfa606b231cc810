// SPDX-License-Identifier: MIT
// kalviron-demo [FILE]...: the framework's workbench on the real terminal, for trying it out by
// hand and for the end-to-end tests, with each FILE named open in a window. It runs until Alt+X,
// and then says on standard output how each run of the dialog of controls closed, and after OK
// what the controls held.

#include <cstdio>
#include <memory>
#include <string>

#include "kalviron/framework/terminal/open_terminal.h"
#include "workbench.h"

using namespace kalviron;

int main(int argc, char** argv) {
    std::string error;
    auto terminal = OpenTerminal(error);
    if (terminal == nullptr) {
        std::fprintf(stderr, "kalviron-demo: %s\n", error.c_str());
        return 0;
    }
    std::string report;
    {
        TWorkbench workbench(*terminal);
        for (int i = 1; i < argc; ++i) workbench.Open(argv[i]);
        workbench.Run();
        report = workbench.Report();
    }
    terminal.reset();  // the terminal is given back before anything is printed
    std::fputs(report.c_str(), stdout);
    return 0;
}
