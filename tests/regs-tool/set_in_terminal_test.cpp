// SPDX-License-Identifier: MIT
// set on the processor typed in a real terminal (tmux), then the dialog of kalviron opened on
// the same chip shows the fields it changed and the others as they were.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/temp_folder.h"
#include "support/tmux_session.h"

namespace kalviron {

namespace {

using tmux_test::Quote;
using tmux_test::Tmux;

TEST(SetInTerminal, TheDialogShowsWhatSetChangedInTheProcessor) {
    if (!Tmux::Available()) GTEST_SKIP() << "tmux cannot run here";
    TempFolder folder;
    const std::string env =
        "env LANG=C.UTF-8 LC_ALL= KALVIRON_CPU_STATE=" + Quote(folder / "state") + " ";
    const std::string regs = env + Quote(KALVIRON_REGS_BINARY);
    Tmux t;
    // NC0 first, alone; then two more fields by name, which must leave NC0 as it was.
    ASSERT_TRUE(t.StartInShell(regs + " set NC0=1 && " + regs + " set NC1=1 KEN=1 && " + regs +
                                   " show >/dev/null && " + env + Quote(KALVIRON_BINARY),
                               folder.Path()));
    ASSERT_TRUE(t.WaitFor("Edit Cache Configuration Registers")) << t.Screen();
    for (const char* bit : {"[1] NC0", "[1] NC1", "[0] A20M", "[1] KEN"}) {
        EXPECT_NE(t.Screen().find(bit), std::string::npos) << bit << "\n" << t.Screen();
    }
    t.Keys("Escape");
    ASSERT_TRUE(t.WaitExit()) << t.Screen();
    EXPECT_EQ(t.ExitStatus(), "0") << t.Screen();
    // A script's refused set says why on one line and changes nothing.
    Tmux script;
    ASSERT_TRUE(
        script.StartInShell(regs + " set KEN=7; " + regs + " show | grep KEN", folder.Path()));
    ASSERT_TRUE(script.WaitExit()) << script.Screen();
    EXPECT_NE(script.Screen().find("kalviron-regs: KEN=7: a bit is 0 or 1; the processor is "
                                   "unchanged"),
              std::string::npos)
        << script.Screen();
}

}  // namespace

}  // namespace kalviron
