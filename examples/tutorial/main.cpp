// SPDX-License-Identifier: MIT
// tutorial-form: the tutorial's form on the real terminal (docs/tutorial.md). After OK it also
// prints the values on standard output.

#include <kalviron/framework/terminal/open_terminal.h>
#include <kalviron/framework/terminal/utf8_text.h>

#include <cstdio>
#include <memory>
#include <string>

#include "member_form.h"

// The names this file takes from the libraries, which keep them in namespace kalviron.
using kalviron::AssignUtf8;
using kalviron::OpenTerminal;
using kalviron::Terminal;

int main() {
    std::string error;
    std::unique_ptr<Terminal> terminal = OpenTerminal(error);
    if (!terminal) {
        std::fprintf(stderr, "tutorial-form: %s\n", error.c_str());
        return 1;
    }
    MemberRecord record;
    AssignUtf8(record.Born, "01/01/2000");  // a value to start from
    const bool entered = RunMemberForm(*terminal, record);
    terminal.reset();  // the screen is the shell's again
    if (!entered) return 1;
    std::printf("%s\n", Summary(record).c_str());
    return 0;
}
