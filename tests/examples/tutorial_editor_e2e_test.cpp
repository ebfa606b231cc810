// SPDX-License-Identifier: MIT
// The tutorial's editor on a real terminal: tmux gives it an 80x25 pseudo-terminal in a folder
// of its own. A file opened from the menu's file dialog is counted, edited and saved; the clock
// ticks; the top row follows a resize; Alt+X ends it.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/temp_folder.h"
#include "support/tmux_session.h"

namespace kalviron {

namespace {

using namespace tmux_test;

#ifdef KALVIRON_TUTORIAL_EDITOR
const std::string kEditor = KALVIRON_TUTORIAL_EDITOR;
#else
const std::string kEditor;
#endif

// The time the clock shows at the right end of `row`, "" when it shows none.
std::string ClockOf(const std::string& row) {
    static const std::regex clock(R"( (\d\d:\d\d:\d\d) *$)");
    std::smatch m;
    return std::regex_search(row, m, clock) ? m[1].str() : "";
}

TEST(TutorialEditorEndToEnd, AFileIsOpenedCountedEditedAndSaved) {
    if (!Tmux::Available()) GTEST_SKIP() << "tmux cannot run here";
    ASSERT_NO_FATAL_FAILURE(ExpectProgramThere(kEditor, "tutorial editor"));
    TempFolder folder;
    WriteFile(folder / "notes.txt", "Tallinn and Tartu\nare towns\n");
    Tmux t("kvtutorialeditor");
    ASSERT_TRUE(t.StartInShell("env LANG=C.UTF-8 LC_ALL= " + Quote(kEditor), folder.Path()));
    ASSERT_TRUE(t.WaitFor("F3 Open")) << t.Screen();
    const std::string first = ClockOf(t.Row(0));
    ASSERT_FALSE(first.empty()) << t.Row(0);
    EXPECT_EQ(TrimRight(t.Row(0)).size(), 79u) << "the clock ends a column before the edge";
    ASSERT_TRUE(t.WaitUntil([&] { return ClockOf(t.Row(0)) != first; })) << "the clock ticks";

    t.Keys("F10");
    ASSERT_TRUE(t.WaitFor("Count words")) << t.Screen();
    t.Keys("Enter");  // Open..., the first item
    ASSERT_TRUE(t.WaitFor("Open a File")) << t.Screen();
    t.Literal("notes.txt");
    t.Keys("Enter");
    ASSERT_TRUE(t.WaitFor("2 lines, 5 words")) << t.Screen();
    EXPECT_NE(t.Screen().find("Tallinn and Tartu"), std::string::npos) << t.Screen();

    t.Literal("Pärnu, ");
    t.Keys("F2");
    ASSERT_TRUE(t.WaitUntil([&] {
        return ReadFile(folder / "notes.txt") == "Pärnu, Tallinn and Tartu\nare towns\n";
    })) << ReadFile(folder / "notes.txt");
    t.Keys("F9");  // counts the text as it is now
    ASSERT_TRUE(t.WaitFor("2 lines, 6 words")) << t.Screen();

    t.Resize(100, 30);
    ASSERT_TRUE(t.WaitUntil([&] { return TrimRight(t.Row(0)).size() == 99; })) << t.Screen();
    EXPECT_NE(t.Row(0).find("2 lines, 6 words"), std::string::npos) << t.Row(0);
    EXPECT_FALSE(ClockOf(t.Row(0)).empty()) << t.Row(0);
    ASSERT_TRUE(t.WaitForRow(29, "Alt+X Exit")) << t.Screen();

    t.Keys("M-x");  // saved: nothing to ask
    ASSERT_TRUE(t.WaitExit()) << t.Screen();
    EXPECT_EQ(t.ExitStatus(), "0");
    ExpectTerminalRestored(t);
}

}  // namespace

}  // namespace kalviron
