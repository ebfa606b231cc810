// SPDX-License-Identifier: MIT
#include "kalviron/framework/editor/editor_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/editor/editor_fixture.h"
#include "support/scoped_message_box_recorder.h"

namespace kalviron {

namespace {

// Drives the editor's find, replace and go-to-line dialogs from the keyboard and checks the
// selection, the text or the cursor afterwards. Pushed keys wait until Run() hands them on, so the
// key that opens a dialog, the answers and the key that closes it are queued before the run. The
// tests start from two lines where "alpha" matches at {0, 0}, {0, 11} and {1, 0} with case
// ignored, and only at {0, 11} with case counted.
class EditorDialogsTest : public EditorTest {
  protected:
    EditorDialogsTest() { SetText("Alpha beta alpha\nALPHA"); }
    TTextPos Begin() const { return editor->SelectionBegin(); }
};

TEST_F(EditorDialogsTest, FindSelectsEachMatchInTurn) {
    Key(kbCtrlF);
    run.terminal.PushText("alpha");
    Key(kbEnter);
    Run();
    EXPECT_EQ(editor->SelectedText(), "Alpha") << "case does not matter by default";
    const TTextPos next[] = {{0, 11}, {1, 0}, {0, 0}};  // the last after wrapping round
    bool ctrlL = false;  // searches again as F3 does, for programs whose F3 opens a file
    for (const TTextPos& at : next) {
        Key(ctrlL ? kbCtrlL : kbF3);
        ctrlL = !ctrlL;
        Run();
        EXPECT_EQ(Begin(), at);
    }
    // Case sensitive: the text stays in the dialog, the check box is next.
    Key(kbCtrlF);
    Key(kbTab);
    run.terminal.PushText(" ");
    Key(kbEnter);
    Run();
    EXPECT_TRUE(editor->MatchCase);
    // The search before left "Alpha" at {0, 0} selected, so the next match that has the same case
    // is at {0, 11}.
    EXPECT_EQ(Begin(), (TTextPos{0, 11}));
    Key(kbF3);
    Run();
    EXPECT_EQ(Begin(), (TTextPos{0, 11})) << "the one match there is";

    ScopedMessageBoxRecorder boxes;
    Key(kbCtrlF);
    run.terminal.PushText("gamma");
    Key(kbEnter);
    Run();
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, "Search string not found.");
    Key(kbCtrlF);
    Key(kbEsc);
    Run();
    EXPECT_EQ(editor->FindText, "gamma") << "a cancelled dialog changes nothing";
}

TEST_F(EditorDialogsTest, ReplaceOneAllAndUndoInOneStep) {
    Key(kbCtrlR);
    run.terminal.PushText("alpha");
    Key(kbTab);
    run.terminal.PushText("X");
    Key(kbEnter);  // the next match from the cursor
    Run();
    EXPECT_EQ(Bytes(), "X beta alpha\nALPHA");
    EXPECT_EQ(editor->SelectedText(), "alpha") << "the next match waits";
    // Both texts are still in the dialog from the first replace, so two tabs pass over them to the
    // check box.
    Key(kbCtrlR);
    Key(kbTab);
    Key(kbTab);
    run.terminal.PushText(" ");  // case sensitive
    Key(kbAltA);
    Run();
    EXPECT_EQ(Bytes(), "X beta X\nALPHA");
    Key(kbCtrlR);
    Key(kbTab);
    Key(kbTab);
    run.terminal.PushText(" ");  // any case again
    Key(kbAltA);
    Run();
    EXPECT_EQ(Bytes(), "X beta X\nX");
    Key(kbCtrlZ);
    Run();
    EXPECT_EQ(Bytes(), "X beta X\nALPHA") << "replace all is one step";
    // The first of these takes back the case-sensitive replace all, the second the single replace.
    Key(kbCtrlZ);
    Key(kbCtrlZ);
    Run();
    EXPECT_EQ(Bytes(), "Alpha beta alpha\nALPHA");
}

// Every dialog shows each of its button labels whole.
TEST_F(EditorDialogsTest, EveryButtonShowsItsWholeLabel) {
    const struct {
        std::uint16_t key;
        std::vector<std::string> labels;
    } cases[] = {
        {kbCtrlF, {"OK", "Cancel"}},
        {kbCtrlR, {"Replace", "Replace all", "Cancel"}},
        {kbCtrlG, {"OK", "Cancel"}},
    };
    for (const auto& c : cases) {
        Key(c.key);
        // The probe is queued between the opening key and Esc, so it reads the screen while the
        // dialog is up.
        run.Probe([&] {
            const std::string screen = run.Screen();
            for (const std::string& label : c.labels) {
                // With a blank asked for on each side, a label cut short, such as "Cance", is not
                // found.
                EXPECT_NE(screen.find(" " + label + " "), std::string::npos) << label << "\n"
                                                                             << screen;
            }
        });
        Key(kbEsc);
        Run();
    }
}

TEST_F(EditorDialogsTest, GoToLine) {
    Key(kbCtrlG);
    run.terminal.PushText("2");
    Key(kbEnter);
    Run();
    EXPECT_EQ(editor->CursorPos(), (TTextPos{1, 0}));
    // The dialog counts lines from 1 and TTextPos from 0: "2" led to {1, 0}, "0" lies before the
    // first line and "3" after the last.
    for (const char* wrong : {"3", "0", "x", ""}) {
        ScopedMessageBoxRecorder boxes;
        Key(kbCtrlG);
        run.terminal.PushText(wrong);
        Key(kbEnter);
        Run();
        ASSERT_EQ(boxes.Count(), 1u) << wrong;
        EXPECT_EQ(boxes.Calls()[0].Text, "The line number must be from 1 to 2.");
        EXPECT_EQ(editor->CursorPos(), (TTextPos{1, 0}));
    }
}

}  // namespace

}  // namespace kalviron
