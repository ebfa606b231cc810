// SPDX-License-Identifier: MIT
// The demo's dialog of controls and its F1 help on a real terminal: tmux gives the workbench an
// 80x25 pseudo-terminal, types keys and mouse reports into it and shows what it drew. The
// dialog opens from the workbench's menu; when the workbench ends, it prints how the dialog
// closed and, after OK, what the controls held, so each test also sees that its keys and clicks
// reached the dialog's data, not only the screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>

#include "support/temp_folder.h"
#include "support/tmux_session.h"
#include "support/workbench_session.h"

namespace kalviron {

namespace {

using namespace tmux_test;

// Screen cells of the dialog (its frame spans columns 1..78 and rows 3..19).
constexpr int kMarkColumn = 44;  // the marker of every check box and radio button
constexpr int kBoldRow = 6, kItalicRow = 7;
constexpr int kLeftRow = 11, kCentreRow = 12, kRightRow = 13;
constexpr int kNameRow = 6;
constexpr int kFruitColumn = 65, kFirstFruitRow = 9, kLastFruitRow = 13;
constexpr int kButtonRow = 16;
constexpr int kCountColumn = 18, kOKColumn = 46;

class DemoEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!Tmux::Available()) GTEST_SKIP() << "tmux cannot run here";
        ASSERT_NO_FATAL_FAILURE(ExpectDemoThere());
        ASSERT_FALSE(folder_.Path().empty());
    }

    // `demo` started in the scratch folder, which holds no help file: the demo must find
    // DEMO.HLP beside itself. Opens the dialog of controls and waits for it.
    void Start(Tmux& t, const std::string& demo = kDemo) {
        ASSERT_TRUE(t.StartInShell("env LANG=C.UTF-8 LC_ALL= " + Quote(demo), folder_.Path()));
        ASSERT_TRUE(OpenControls(t)) << t.Screen();
        ASSERT_TRUE(t.WaitFor("Pressed 0 times")) << t.Screen();
        const auto rows = Lines(t.Screen());
        ASSERT_EQ(rows.size(), 25u) << t.Screen();
        EXPECT_NE(rows[3].find("Framework demo"), std::string::npos) << t.Screen();
        for (const char* item : {"[ ] Bold", "(\u2022) Left", "Apple", "Elderberry"}) {
            EXPECT_NE(t.Screen().find(item), std::string::npos) << item << "\n" << t.Screen();
        }
        EXPECT_NE(rows[24].find("F1 Help"), std::string::npos) << rows[24];
        EXPECT_NE(rows[24].find("Esc Close"), std::string::npos) << rows[24];
        ExpectProgramModes(t);
    }

    // F1 opens the help window on `topic` (the heading of the focused control's topic) and no
    // other of `others`; Esc closes it and the dialog is whole again.
    static void ExpectHelp(Tmux& t, const std::string& topic,
                           std::initializer_list<const char*> others) {
        t.Keys("F1");
        ASSERT_TRUE(t.WaitFor(topic)) << t.Screen();
        EXPECT_NE(t.Row(3).find(" Help "), std::string::npos) << "the window's title\n"
                                                              << t.Screen();
        for (const char* other : others) {
            EXPECT_EQ(t.Screen().find(other), std::string::npos) << other << "\n" << t.Screen();
        }
        t.Keys("Escape");
        ASSERT_TRUE(t.WaitGone(topic)) << t.Screen();
        // Waited for, so that the next key is not taken for Alt with it.
        ASSERT_TRUE(t.WaitFor("Welcome to the terminal demo.")) << t.Screen();
        EXPECT_NE(t.Row(3).find("Framework demo"), std::string::npos) << t.Screen();
    }

    // The workbench ended, printed that the dialog closed with `how` and `values` after that
    // line, and gave the terminal back.
    static void ExpectClosed(Tmux& t, const std::string& how, const std::string& values = "") {
        ASSERT_TRUE(t.WaitExit()) << t.Screen();
        EXPECT_EQ(t.ExitStatus(), "0");
        ExpectTerminalRestored(t);
        const std::string screen = t.Screen();
        EXPECT_EQ(screen.find("Framework demo"), std::string::npos) << "alternate screen left";
        EXPECT_NE(screen.find("kalviron-demo: closed with " + how + "\n" + values + "EXIT=0"),
                  std::string::npos)
            << screen;
    }

    TempFolder folder_;
};

const char* const kTopics[] = {"The Style check boxes", "The Align radio buttons", "The Fruit list",
                               "The Count button"};

TEST_F(DemoEndToEnd, KeysReachEveryControlAndF1ShowsItsTopic) {
    Tmux t("kvdemo");
    ASSERT_NO_FATAL_FAILURE(Start(t));

    // The dialog opens on Count; four Tabs pass Hello, OK and Cancel to the check boxes.
    for (int i = 0; i < 4; ++i) t.Keys("Tab");
    t.Keys("Space");
    ASSERT_TRUE(t.WaitForRow(kBoldRow, "[X] Bold")) << t.Screen();
    t.Keys("Down");
    t.Keys("Space");
    ASSERT_TRUE(t.WaitForRow(kItalicRow, "[X] Italic")) << t.Screen();
    EXPECT_NE(t.Row(kBoldRow).find("[X] Bold"), std::string::npos) << "Bold stays marked";
    ASSERT_NO_FATAL_FAILURE(ExpectHelp(t, kTopics[0], {kTopics[1], kTopics[2], kTopics[3]}));

    t.Keys("Tab");  // the radio buttons: Down chooses the next one
    t.Keys("Down");
    ASSERT_TRUE(t.WaitForRow(kCentreRow, "(\u2022) Centre")) << t.Screen();
    EXPECT_NE(t.Row(kLeftRow).find("( ) Left"), std::string::npos) << t.Screen();

    t.Keys("Tab");  // the input line
    t.Literal("Ada");
    ASSERT_TRUE(t.WaitForRow(kNameRow, "Ada")) << t.Screen();

    t.Keys("Tab");  // the list: five Downs from Apple to Fig, which scrolls it by one
    for (int i = 0; i < 5; ++i) t.Keys("Down");
    ASSERT_TRUE(t.WaitForRow(kLastFruitRow, "Fig")) << t.Screen();
    EXPECT_NE(t.Row(kFirstFruitRow).find("Banana"), std::string::npos) << t.Screen();
    EXPECT_EQ(t.Screen().find("Apple"), std::string::npos) << t.Screen();
    ASSERT_NO_FATAL_FAILURE(ExpectHelp(t, kTopics[2], {kTopics[0], kTopics[1], kTopics[3]}));

    t.Keys("Tab");  // round to Count: Space presses it
    t.Keys("Space");
    ASSERT_TRUE(t.WaitFor("Pressed 1 time ")) << t.Screen();
    t.Keys("Tab");  // Hello, then OK
    t.Keys("Tab");
    t.Keys("Enter");
    ExitWorkbench(t);
    ExpectClosed(t, "OK",
                 "  Style: Bold, Italic\n"
                 "  Align: Centre\n"
                 "  Name:  \"Ada\"\n"
                 "  Fruit: Fig\n");
}

TEST_F(DemoEndToEnd, ClicksMarkChooseFocusAndPress) {
    Tmux t("kvdemo");
    ASSERT_NO_FATAL_FAILURE(Start(t));

    t.Click(kMarkColumn, kItalicRow);
    ASSERT_TRUE(t.WaitForRow(kItalicRow, "[X] Italic")) << t.Screen();
    t.Click(kMarkColumn, kRightRow);
    ASSERT_TRUE(t.WaitForRow(kRightRow, "(\u2022) Right")) << t.Screen();
    EXPECT_NE(t.Row(kLeftRow).find("( ) Left"), std::string::npos) << t.Screen();
    // The click gave the radio buttons the focus: F1 shows their topic.
    ASSERT_NO_FATAL_FAILURE(ExpectHelp(t, kTopics[1], {kTopics[0], kTopics[2], kTopics[3]}));

    t.Click(kFruitColumn, kFirstFruitRow + 2);  // Cherry
    ASSERT_NO_FATAL_FAILURE(ExpectHelp(t, kTopics[2], {kTopics[0], kTopics[1], kTopics[3]}));

    t.Click(kCountColumn, kButtonRow);
    ASSERT_TRUE(t.WaitFor("Pressed 1 time ")) << t.Screen();
    t.Click(kOKColumn, kButtonRow);
    ExitWorkbench(t);
    ExpectClosed(t, "OK",
                 "  Style: Italic\n"
                 "  Align: Right\n"
                 "  Name:  \"\"\n"
                 "  Fruit: Cherry\n");
}

// Beside a copy of the demo there is no DEMO.HLP: F1 says so, and the dialog goes on.
TEST_F(DemoEndToEnd, WithoutItsHelpFileF1SaysSoAndTheDialogGoesOn) {
    const std::string copy = folder_.Path() + "/kalviron-demo";
    std::error_code error;
    ASSERT_TRUE(std::filesystem::copy_file(kDemo, copy, error)) << error.message();
    Tmux t("kvdemo");
    ASSERT_NO_FATAL_FAILURE(Start(t, copy));

    t.Keys("F1");
    ASSERT_TRUE(t.WaitFor("Could not open help file.")) << t.Screen();
    t.Keys("Enter");
    ASSERT_TRUE(t.WaitGone("Could not open help file.")) << t.Screen();
    t.Keys("M-c");
    ASSERT_TRUE(t.WaitFor("Pressed 1 time ")) << "still answering:\n" << t.Screen();
    t.Keys("M-x");  // Alt+X ends the workbench: the dialog closes as Cancel does
    ExpectClosed(t, "Cancel");
}

}  // namespace

}  // namespace kalviron
