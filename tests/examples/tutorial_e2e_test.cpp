// SPDX-License-Identifier: MIT
// The tutorial's program on a real terminal: tmux gives it an 80x25 pseudo-terminal in a folder
// that holds no help file, so F1 must find MEMBER.HLP beside the program. After OK it prints
// the message box's line.

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"
#include "support/tmux_session.h"

namespace kalviron {

namespace {

using namespace tmux_test;

#ifdef KALVIRON_TUTORIAL_FORM
const std::string kForm = KALVIRON_TUTORIAL_FORM;
#else
const std::string kForm;
#endif

TEST(TutorialEndToEnd, AMemberTypedInWithHelpOnTheWayIsShownAndPrinted) {
    if (!Tmux::Available()) GTEST_SKIP() << "tmux cannot run here";
    ASSERT_NO_FATAL_FAILURE(ExpectProgramThere(kForm, "tutorial program"));
    TempFolder folder;
    Tmux t("kvtutorial");
    ASSERT_TRUE(t.StartInShell("env LANG=C.UTF-8 LC_ALL= " + Quote(kForm), folder.Path()));
    ASSERT_TRUE(t.WaitFor("New member")) << t.Screen();
    for (const char* shown : {"Århus", "Zürich", "Łódź", "01/01/2000", "F1 Help"})
        EXPECT_NE(t.Screen().find(shown), std::string::npos) << shown << "\n" << t.Screen();

    t.Literal("Mari Tamm");
    t.Keys("Tab");
    t.Literal("05/17/1990");
    ASSERT_TRUE(t.WaitFor("05/17/1990")) << t.Screen();
    EXPECT_EQ(t.Screen().find("01/01/2000"), std::string::npos) << "typing replaced the date";
    t.Keys("Tab");
    t.Keys("Down");
    t.Keys("Down");
    t.Keys("F1");
    ASSERT_TRUE(t.WaitFor("Choose the city where")) << t.Screen();
    t.Keys("Escape");
    ASSERT_TRUE(t.WaitGone("Choose the city where")) << t.Screen();
    ASSERT_TRUE(t.WaitFor("month/day/year")) << t.Screen();

    t.Keys("Enter");
    ASSERT_TRUE(t.WaitFor("lives in Malmö")) << t.Screen();
    t.Keys("Enter");
    ASSERT_TRUE(t.WaitExit()) << t.Screen();
    EXPECT_EQ(t.ExitStatus(), "0");
    ExpectTerminalRestored(t);
    EXPECT_NE(t.Screen().find("Tamm, Mari, born 05/17/1990, lives in Malmö.\nEXIT=0"),
              std::string::npos)
        << t.Screen();
}

}  // namespace

}  // namespace kalviron
