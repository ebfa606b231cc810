// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "kalviron/framework/controls/message_box.h"
#include "kalviron/framework/controls/t_button.h"
#include "kalviron/framework/controls/t_label.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_dialog.h"
#include "kalviron/framework/views/t_frame.h"
#include "kalviron/framework/views/t_program.h"
#include "kalviron/framework/views/t_window.h"
#include "support/test_application.h"
#include "support/test_views.h"

namespace kalviron {

using namespace test_support;

namespace {

// A dialog at (20, 5) of the desktop, so its top-left corner is at (20, 6) on the screen:
//   a typing field with the label "~A~ddress:", and the buttons "O~K~" (default), "~N~o" and
//   "Cancel" on its rows 7 and 8; the field has the focus.
struct Sample {
    // Owns the controls, so the plain pointers below hold only as long as this dialog does. The
    // desktop never owns it: ExecView gets a bare pointer.
    std::unique_ptr<TDialog> Dialog;
    TTypingView* Field = nullptr;
    TLabel* Label = nullptr;
    TButton* Ok = nullptr;
    TButton* No = nullptr;
    TButton* Cancel = nullptr;
};

constexpr TPoint kOrigin{20, 6};  // the dialog's corner on the screen
// Turns a place in the dialog into a screen position, which is what mouse events carry. It holds
// only while the dialog stands at its first place; after a drag the tests give screen positions
// outright.
TPoint At(int x, int y) {
    return {kOrigin.x + x, kOrigin.y + y};
}
// The button covers columns 14 to 23 of the dialog, so column 18 is in its body and 23 is its last
// one.
const TPoint kNoBody = At(18, 7);     // inside the No button
const TPoint kNoShadow = At(23, 7);   // its shadow column
const TPoint kCloseIcon = At(3, 0);   // the close mark
const TPoint kTitleLine = At(20, 0);  // the top line, off the icon

// The order of insertion is the Tab order the scripts count on: field, OK, No, Cancel. The label
// takes no Tab stop of its own.
Sample MakeSample() {
    Sample s;
    s.Dialog = std::make_unique<TDialog>(TRect(20, 5, 60, 16), "Sample");
    s.Field = s.Dialog->Insert(std::make_unique<TTypingView>(TRect(12, 2, 32, 3)));
    // Comes after the field because it is given the field's pointer as the view to focus.
    s.Label = s.Dialog->Insert(std::make_unique<TLabel>(TRect(2, 2, 12, 3), "~A~ddress:", s.Field));
    s.Ok = s.Dialog->Insert(std::make_unique<TButton>(TRect(3, 7, 13, 9), "O~K~", cmOK, bfDefault));
    s.No = s.Dialog->Insert(std::make_unique<TButton>(TRect(14, 7, 24, 9), "~N~o", cmNo, bfNormal));
    s.Cancel = s.Dialog->Insert(
        std::make_unique<TButton>(TRect(25, 7, 35, 9), "Cancel", cmCancel, bfNormal));
    // Puts the focus on the field, the place from which the scripts count their Tabs.
    s.Dialog->SelectNext(false);
    return s;
}

struct EndingCase {
    const char* name;
    // Queues the whole input before the dialog runs; nothing is added while it is open.
    std::function<void(MemoryTerminal&)> script;
    std::uint16_t result;
    std::string typed;  // what reached the focused field
};

// Named in test output by its case name.
void PrintTo(const EndingCase& c, std::ostream* os) {
    *os << c.name;
}

class DialogEndingTest : public testing::TestWithParam<EndingCase> {};

// Each case gets its own terminal, application and dialog, so no focus or leftover input passes
// from one to the next. The checks after the run cover the answer, the text in the field, the use
// of the whole script and the state ExecView leaves behind.
TEST_P(DialogEndingTest, EndsWithTheRightCommand) {
    const EndingCase& c = GetParam();
    MemoryTerminal term;
    FailWhenScriptRunsOut(term);
    TProbedApplication app(term);
    Sample s = MakeSample();
    c.script(term);
    EXPECT_EQ(DeskTop->ExecView(s.Dialog.get()), c.result);
    EXPECT_EQ(s.Field->Typed, c.typed);
    EXPECT_EQ(term.PendingEvents(), 0u) << "the dialog ended before its script did";
    // ExecView takes the dialog out of the desktop again and ends its modal state, which is why
    // other tests can run the same dialog several times.
    EXPECT_EQ(s.Dialog->Owner, nullptr);
    EXPECT_FALSE(s.Dialog->GetState(sfModal));
}

// Adds the keys behind what is already queued, so calls can be mixed with PushText and the mouse
// calls in the order the user would act.
void Keys(MemoryTerminal& t, std::initializer_list<std::uint16_t> keys) {
    for (std::uint16_t k : keys) t.PushKey(k);
}

// The last argument makes each case name part of a test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogEndingTest,
    testing::Values(
        EndingCase{"esc_cancels", [](MemoryTerminal& m) { Keys(m, {kbEsc}); }, cmCancel, ""},
        EndingCase{"enter_presses_the_default", [](MemoryTerminal& m) { Keys(m, {kbEnter}); }, cmOK,
                   ""},
        EndingCase{"alt_hot_key_beats_the_focused_field",
                   [](MemoryTerminal& m) { Keys(m, {kbAltN}); }, cmNo, ""},
        EndingCase{"plain_letter_goes_to_the_focused_field_first",
                   [](MemoryTerminal& m) {
                       // Both letters are hot keys, of No and of OK, yet the typing field takes
                       // them first; the Esc is needed to end the dialog.
                       m.PushText("nk");
                       Keys(m, {kbEsc});
                   },
                   cmCancel, "nk"},
        EndingCase{"plain_letter_presses_once_the_focus_is_on_a_button",
                   [](MemoryTerminal& m) {
                       // One Tab leaves the field for OK. The n then presses No although No does
                       // not have the focus.
                       Keys(m, {kbTab});
                       m.PushText("n");
                   },
                   cmNo, ""},
        EndingCase{"upper_case_letter_too",
                   [](MemoryTerminal& m) {
                       Keys(m, {kbTab});
                       m.PushText("K");
                   },
                   cmOK, ""},
        EndingCase{"space_presses_the_focused_button",
                   [](MemoryTerminal& m) {
                       // Two Tabs go from the field over OK to No.
                       Keys(m, {kbTab, kbTab, kbSpace});
                   },
                   cmNo, ""},
        EndingCase{"enter_presses_the_focused_button_as_the_default",
                   [](MemoryTerminal& m) {
                       // Three Tabs reach Cancel. While a button has the focus, Enter presses it
                       // instead of OK, so the answer is cmCancel.
                       Keys(m, {kbTab, kbTab, kbTab, kbEnter});
                   },
                   cmCancel, ""},
        EndingCase{"enter_after_the_focus_came_back_presses_the_default_again",
                   [](MemoryTerminal& m) {
                       // Two Tabs forward and two back end on the field, where Enter must mean OK
                       // again and not the last button passed.
                       Keys(m, {kbTab, kbTab, kbShiftTab, kbShiftTab, kbEnter});
                   },
                   cmOK, ""},
        EndingCase{"click_on_a_button", [](MemoryTerminal& m) { m.PushMouseClick(kNoBody); }, cmNo,
                   ""},
        EndingCase{"press_on_a_button_released_elsewhere_does_nothing",
                   [](MemoryTerminal& m) {
                       // The press counts only if the mouse is let go on the button. Had this one
                       // counted, the answer would be cmNo and the Esc would be left in the queue.
                       m.PushMouse(evMouseDown, kNoBody);
                       m.PushMouse(evMouseMove, At(30, 4));
                       m.PushMouse(evMouseUp, At(30, 4));
                       Keys(m, {kbEsc});
                   },
                   cmCancel, ""},
        EndingCase{"press_dragged_off_and_back_presses",
                   [](MemoryTerminal& m) {
                       // Leaving the button does not cancel the press for good: what counts is
                       // where the mouse is at the release.
                       m.PushMouse(evMouseDown, kNoBody);
                       m.PushMouse(evMouseMove, At(30, 4));
                       m.PushMouse(evMouseMove, kNoBody);
                       m.PushMouse(evMouseUp, kNoBody);
                   },
                   cmNo, ""},
        EndingCase{"click_on_the_shadow_is_no_press",
                   [](MemoryTerminal& m) {
                       // The Enter also shows that the click did not move the focus: with No
                       // focused it would have answered cmNo.
                       m.PushMouseClick(kNoShadow);
                       Keys(m, {kbEnter});
                   },
                   cmOK, ""},
        EndingCase{"close_icon_cancels", [](MemoryTerminal& m) { m.PushMouseClick(kCloseIcon); },
                   cmCancel, ""},
        EndingCase{"close_icon_released_elsewhere_keeps_the_dialog",
                   [](MemoryTerminal& m) {
                       // The close mark follows the same rule as a button: let go elsewhere, it
                       // sends nothing, and Enter still finds the dialog open.
                       m.PushMouse(evMouseDown, kCloseIcon);
                       m.PushMouse(evMouseMove, At(10, 4));
                       m.PushMouse(evMouseUp, At(10, 4));
                       Keys(m, {kbEnter});
                   },
                   cmOK, ""},
        EndingCase{"a_label_click_focuses_its_field",
                   [](MemoryTerminal& m) {
                       Keys(m, {kbTab, kbTab});  // No has the focus
                       // Column 4 of row 2 lies on the label, not on the field, which starts at
                       // column 12.
                       m.PushMouseClick(At(4, 2));
                       m.PushText("x");
                       // Answers cmOK because the focus has left No; on No it would have answered
                       // cmNo.
                       Keys(m, {kbEnter});
                   },
                   cmOK, "x"},
        EndingCase{"a_label_hot_key_focuses_its_field_in_the_post_process_phase",
                   [](MemoryTerminal& m) {
                       Keys(m, {kbTab, kbTab});
                       m.PushText("aa");  // the first moves the focus, the second is typed
                       // Alt-A with the field already focused is still the label's key and is not
                       // typed, so the text stays a single "a".
                       Keys(m, {kbAltA, kbEsc});
                   },
                   cmCancel, "a"}),
    [](const testing::TestParamInfo<EndingCase>& p) { return std::string(p.param.name); });

TEST(DialogTest, EndsOnlyOnItsFourCommandsAndOnlyWhileModal) {
    MemoryTerminal term;
    FailWhenScriptRunsOut(term);
    TProbedApplication app(term);
    Sample s = MakeSample();
    auto* go =
        s.Dialog->Insert(std::make_unique<TButton>(TRect(3, 4, 13, 6), "~G~o", 200, bfNormal));
    std::vector<std::uint16_t> unclaimed;
    app.OnEvent = [&](TEvent& e) {
        if (e.What == evCommand) unclaimed.push_back(e.Message.Command);
    };
    // One dialog is run four times. In each round the inputs before the last must leave it open,
    // or ExecView would return something other than the command of the round.
    for (std::uint16_t command : {cmOK, cmCancel, cmYes, cmNo}) {
        SCOPED_TRACE(command);
        term.PushEvent(TEvent::Command(cmHelp));
        term.PushEvent(TEvent::Command(cmClose, go));  // someone else's close: not ours
        // Presses the Go button, whose command 200 is not one of the four.
        term.PushKey(kbAltG);
        term.PushEvent(TEvent::Command(command));
        EXPECT_EQ(DeskTop->ExecView(s.Dialog.get()), command);
    }
    // Not modal, it lets the commands pass.
    TDialog* plain = DeskTop->Insert(std::make_unique<TDialog>(TRect(0, 0, 20, 6), "Plain"));
    // Message returns null when no view took the event.
    EXPECT_EQ(Message(plain, evCommand, cmOK, nullptr), nullptr);
    EXPECT_EQ(Message(plain, evCommand, cmCancel, nullptr), nullptr);
}

// A view whose answer to Valid the test sets, and which counts the questions.
class TJudge : public TView {
  public:
    explicit TJudge(const TRect& r) : TView(r) {}
    // Takes its answers from the front of the list, one for each question, and agrees once the
    // list is empty, so a test sets only the refusals it needs.
    bool Valid(std::uint16_t command) override {
        asked.push_back(command);
        if (answers.empty()) return true;
        // Must be a bool and not auto: front() of a vector<bool> gives a reference into the
        // vector, which the erase on the next line would make invalid.
        const bool a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    std::vector<std::uint16_t> asked;
    std::vector<bool> answers;
};

// The judge is one more control of the dialog. Its list of questions shows which commands were put
// to the controls, and its answers whether a refusal keeps the dialog open.
TEST(DialogTest, CancelNeverAsksTheControlsOtherEndingsDo) {
    MemoryTerminal term;
    FailWhenScriptRunsOut(term);
    TProbedApplication app(term);
    Sample s = MakeSample();
    auto* judge = s.Dialog->Insert(std::make_unique<TJudge>(TRect(1, 9, 2, 10)));

    // One refusal is set, and Enter uses it up.
    judge->answers = {false};
    term.PushKey(kbEnter);  // refused: the dialog stays
    term.PushKey(kbEsc);    // not asked
    EXPECT_EQ(DeskTop->ExecView(s.Dialog.get()), cmCancel);
    // Only the cmOK of the Enter is recorded; the cmCancel of the Esc ended the dialog without a
    // question.
    EXPECT_EQ(judge->asked, (std::vector<std::uint16_t>{cmOK}));

    judge->asked.clear();
    // The first Alt-N is refused and the dialog stays open; the second is asked afresh and
    // accepted.
    judge->answers = {false, true};
    term.PushKey(kbAltN);
    term.PushKey(kbAltN);
    EXPECT_EQ(DeskTop->ExecView(s.Dialog.get()), cmNo);
    EXPECT_EQ(judge->asked, (std::vector<std::uint16_t>{cmNo, cmNo}));

    EXPECT_TRUE(s.Dialog->Valid(cmCancel));
    // cmValid does go to the controls, and a single refusal among them makes the whole dialog
    // refuse.
    judge->answers = {false};
    EXPECT_FALSE(s.Dialog->Valid(cmValid));
}

TEST(DialogTest, APreProcessingButtonCatchesItsCommandBeforeTheDialog) {
    MemoryTerminal term;
    FailWhenScriptRunsOut(term);
    TProbedApplication app(term);
    Sample s = MakeSample();
    // Its command is cmOK: had the dialog seen it, the dialog would have ended.
    auto* work = s.Dialog->Insert(
        std::make_unique<TCountingButton>(TRect(25, 4, 35, 6), "~W~ork", cmOK, bfNormal));
    // Starting from the field gives the last check its meaning: the work button has to gain the
    // focus during the script.
    s.Field->Select();
    term.PushKey(kbAltW);                   // its hot key
    term.PushEvent(TEvent::Command(cmOK));  // the same command from elsewhere
    term.PushMouseClick(At(30, 4));         // a click
    term.PushKey(kbEsc);
    // The answer is that of the Esc, so none of the three cmOK reached the dialog itself.
    EXPECT_EQ(DeskTop->ExecView(s.Dialog.get()), cmCancel);
    EXPECT_EQ(work->Runs, 3);
    EXPECT_EQ(s.Dialog->Current, work);  // the click focused it
}

TEST(DialogTest, ABroadcastButtonTellsItsOwnerInsteadOfQueueing) {
    MemoryTerminal term;
    FailWhenScriptRunsOut(term);
    TProbedApplication app(term);
    Sample s = MakeSample();
    class TListener : public TView {
      public:
        // The mask decides which events a view is given; the listener adds broadcasts to its own.
        explicit TListener(const TRect& r) : TView(r) { EventMask |= evBroadcast; }
        void HandleEvent(TEvent& e) override {
            if (e.What == evBroadcast && e.Message.Command == 300) {
                from.push_back(e.Message.InfoPtr);
                // Clearing the event marks it as taken.
                ClearEvent(e);
            }
        }
        std::vector<void*> from;
    };
    auto* listener = s.Dialog->Insert(std::make_unique<TListener>(TRect(1, 9, 2, 10)));
    auto* tell = s.Dialog->Insert(
        std::make_unique<TButton>(TRect(25, 4, 35, 6), "~T~ell", 300, bfBroadcast));
    std::vector<std::uint16_t> commands;
    // Watches the events the application fetches. A command that a button queues passes here,
    // while a broadcast sent straight to the owner does not.
    app.OnEvent = [&](TEvent& e) {
        if (e.What == evCommand) commands.push_back(e.Message.Command);
    };
    term.PushKey(kbAltT);
    term.PushKey(kbEsc);
    EXPECT_EQ(DeskTop->ExecView(s.Dialog.get()), cmCancel);
    // One entry: a single press sends a single broadcast, with the button itself as its info
    // pointer.
    EXPECT_EQ(listener->from, (std::vector<void*>{tell}));
    EXPECT_EQ(commands, (std::vector<std::uint16_t>{cmCancel}));  // nothing queued for 300
}

// The counterpart of the broadcast button: the command goes through the queue, so the application
// sees it on its way to the dialog, together with a pointer to the button that sent it.
TEST(DialogTest, APlainButtonQueuesItsCommandWithItselfAsInfo) {
    MemoryTerminal term;
    FailWhenScriptRunsOut(term);
    TProbedApplication app(term);
    Sample s = MakeSample();
    std::vector<std::pair<std::uint16_t, void*>> commands;
    app.OnEvent = [&](TEvent& e) {
        if (e.What == evCommand) commands.emplace_back(e.Message.Command, e.Message.InfoPtr);
    };
    term.PushKey(kbAltN);
    EXPECT_EQ(DeskTop->ExecView(s.Dialog.get()), cmNo);
    // An assertion, since the next lines index the first entry.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].first, cmNo);
    EXPECT_EQ(commands[0].second, s.No);
}

// Hot key, click and Enter are tried in turn on disabled buttons. A press that got through would
// answer cmNo or cmOK and leave the Esc unread.
TEST(DialogTest, ADisabledButtonIsNeverPressed) {
    MemoryTerminal term;
    FailWhenScriptRunsOut(term);
    TProbedApplication app(term);
    Sample s = MakeSample();
    s.No->SetState(sfDisabled, true);
    s.Ok->SetState(sfDisabled, true);
    term.PushKey(kbAltN);
    term.PushMouseClick(kNoBody);
    term.PushKey(kbEnter);  // the default is disabled too
    term.PushKey(kbEsc);
    EXPECT_EQ(DeskTop->ExecView(s.Dialog.get()), cmCancel);
}

// Takes a picture of the button for each mouse event. The hook runs before the event is handled,
// so each picture shows the effect of the events before it, and a change appears one picture later
// than its cause.
TEST(DialogTest, ThePressedButtonLooksPressedWhileTheMouseHoldsIt) {
    MemoryTerminal term;
    FailWhenScriptRunsOut(term);
    TProbedApplication app(term);
    Sample s = MakeSample();
    std::vector<std::string> seen;
    app.OnEvent = [&](TEvent& e) {
        if ((e.What & evMouse) == 0) return;
        // Brings the screen up to date before its cells are read.
        Show(app);
        // Column 34 is the button's left edge: 14 in the dialog plus the dialog's 20. The ten
        // cells are its width, and the two rows are its body and its shadow.
        seen.push_back(term.Utf8Cells(34, kOrigin.y + 7, 10) + "|" +
                       term.Utf8Cells(34, kOrigin.y + 8, 10));
    };
    term.PushMouse(evMouseDown, kNoBody);
    term.PushMouse(evMouseMove, kNoBody);
    // The picture for this move still shows the button pressed, since the move off it has not been
    // handled yet.
    term.PushMouse(evMouseMove, At(30, 4));
    term.PushMouse(evMouseUp, At(30, 4));
    term.PushKey(kbEsc);
    EXPECT_EQ(DeskTop->ExecView(s.Dialog.get()), cmCancel);
    // Seen as each event arrives: before the press, pressed (the body one column to the right,
    // no shadow), and let go off the button.
    const std::vector<std::string> expected = {
        "    No   ▄|  ▀▀▀▀▀▀▀▀",
        "     No   |          ",
        "     No   |          ",
        "    No   ▄|  ▀▀▀▀▀▀▀▀",
    };
    EXPECT_EQ(seen, expected);
}

// Three runs of one dialog, each starting where the last left it: a free move, a move stopped by
// the edge of the desktop, and a move the window does not allow. Each run reads Origin, which is
// in desktop coordinates, one row less than on the screen.
TEST(WindowTest, DraggedByItsTopLineWithinTheDesktop) {
    MemoryTerminal term;
    FailWhenScriptRunsOut(term);
    TProbedApplication app(term);
    Sample s = MakeSample();
    std::string formerPlace;  // the start of row 6, which the dialog covered
    std::string corners;      // of the top line where it went
    app.OnEvent = [&](TEvent& e) {
        // At the Esc the drag is over and the dialog is still open; once ExecView returns, its
        // frame is gone from the screen.
        if (e.What == evKeyDown && e.KeyDown.KeyCode == kbEsc) {
            Show(app);
            // The dialog used to cover columns from 20 on in this row. It now starts at column 25
            // further down, so all 25 cells must be desktop.
            formerPlace = term.Utf8Cells(0, 6, 25);
            // The dialog is 40 columns wide, so from column 25 its right corner is at column 64.
            // Screen row 9 is desktop row 8.
            corners = term.Utf8Cells(25, 9, 1) + term.Utf8Cells(64, 9, 1);
        }
    };
    term.PushMouse(evMouseDown, kTitleLine);
    term.PushMouse(evMouseMove, kTitleLine + TPoint{2, 1});
    // The total from the press counts, not the sum of the moves: 5 columns and 3 rows take the
    // origin from (20, 5) to (25, 8).
    term.PushMouse(evMouseMove, kTitleLine + TPoint{5, 3});
    term.PushMouse(evMouseUp, kTitleLine + TPoint{5, 3});
    term.PushKey(kbEsc);
    EXPECT_EQ(DeskTop->ExecView(s.Dialog.get()), cmCancel);
    EXPECT_EQ(s.Dialog->Origin, (TPoint{25, 8}));
    EXPECT_FALSE(s.Dialog->GetState(sfDragging));
    // Where it was, the desktop shows again; where it is, its frame.
    EXPECT_EQ(formerPlace, [] {
        // Built in a loop because the character takes several bytes in UTF-8, so a string of 25
        // equal chars cannot hold it.
        std::string d;
        for (int i = 0; i < 25; ++i) d += "░";
        return d;
    }());
    EXPECT_EQ(corners, "╔╗");

    // Up and out of the desktop: the top stays on it.
    term.PushMouse(evMouseDown, TPoint{45, 9});
    // Nine rows up would take the origin from row 8 to row -1; it stops at 0.
    term.PushMouse(evMouseMove, TPoint{45, 0});
    term.PushMouse(evMouseUp, TPoint{45, 0});
    term.PushKey(kbEsc);
    EXPECT_EQ(DeskTop->ExecView(s.Dialog.get()), cmCancel);
    EXPECT_EQ(s.Dialog->Origin, (TPoint{25, 0}));

    // A window that cannot be moved stays where it is.
    s.Dialog->Flags &= static_cast<std::uint8_t>(~wfMove);
    // With its origin at desktop row 0, the top line is on screen row 1. If the window could be
    // moved, this drag would take it to (30, 4).
    term.PushMouse(evMouseDown, TPoint{45, 1});
    term.PushMouse(evMouseMove, TPoint{50, 5});
    term.PushMouse(evMouseUp, TPoint{50, 5});
    term.PushKey(kbEsc);
    EXPECT_EQ(DeskTop->ExecView(s.Dialog.get()), cmCancel);
    EXPECT_EQ(s.Dialog->Origin, (TPoint{25, 0}));
}

// A window that reports its end and may refuse to close.
class TClosable : public TWindow {
  public:
    // The flag belongs to the caller and must outlive the window, since the destructor writes to
    // it.
    TClosable(const TRect& r, bool* destroyed) : TWindow(r, "Notes", 1), destroyed_(destroyed) {}
    ~TClosable() override { *destroyed_ = true; }
    // Only cmClose is counted and can be refused; every other command is agreed to.
    bool Valid(std::uint16_t command) override {
        if (command == cmClose) ++closeAsked;
        return command != cmClose || mayClose;
    }
    bool mayClose = false;
    int closeAsked = 0;

  private:
    bool* destroyed_;
};

// Runs the event loop by hand, one step at a time, so that the close command can be looked at
// between the click that sends it and the window's answer to it.
TEST(WindowTest, TheCloseIconClosesAWindowThatAgrees) {
    bool destroyed = false;  // outlives the application, which would destroy the window
    MemoryTerminal term;
    FailWhenScriptRunsOut(term);
    TProbedApplication app(term);
    // Row 3 of the desktop is row 4 of the screen, so the close mark, three columns from the
    // corner, is at (13, 4).
    auto* w = DeskTop->Insert(std::make_unique<TClosable>(TRect(10, 3, 40, 12), &destroyed));
    EXPECT_EQ(w->Frame, w->Subviews().front());
    EXPECT_TRUE(w->GetState(sfShadow));
    EXPECT_EQ(w->Options & (ofSelectable | ofTopSelect), ofSelectable | ofTopSelect);
    EXPECT_EQ(w->Flags, wfMove | wfClose);
    // A title longer than the width asked for is cut: "Notes" to three characters.
    EXPECT_EQ(w->GetTitle(3), "Not");

    // Clicks the close mark and handles the two events that follow. The event must end up cleared
    // whether the window agrees or refuses.
    auto clickIcon = [&] {
        term.PushMouseClick({13, 4});
        TEvent e;
        app.GetEvent(e);  // the press: the frame follows the mouse until it is let go
        app.HandleEvent(e);
        app.GetEvent(e);  // the command it sent
        EXPECT_EQ(e.What, evCommand);
        EXPECT_EQ(e.Message.Command, cmClose);
        // The command names the window it is meant for, so that another window can tell it is not
        // its own.
        EXPECT_EQ(e.Message.InfoPtr, w);
        app.HandleEvent(e);
        EXPECT_EQ(e.What, evNothing);
    };
    clickIcon();  // refused
    EXPECT_FALSE(destroyed);
    // The window was asked once, and its refusal kept it in place.
    EXPECT_EQ(w->closeAsked, 1);
    w->mayClose = true;
    clickIcon();
    // From here on w points to a destroyed window, so only the flag and the desktop are looked at.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(DeskTop->Current, nullptr);
    Show(app);
    // The cast is needed because char may be signed, and B0h would then compare as a negative
    // number.
    EXPECT_EQ(static_cast<unsigned char>(term.CharAt(13, 4)), 0xB0);  // the desktop again
}

// The key goes straight to the application's HandleEvent, with no queue and no loop. Both windows
// are built with number 1, so the test gives them the numbers 2 and 3 itself.
TEST(WindowTest, AltAndItsNumberBringsAWindowForward) {
    bool gone1 = false;  // outlive the application, which destroys the windows
    bool gone2 = false;
    MemoryTerminal term;
    TProbedApplication app(term);
    auto* first = DeskTop->Insert(std::make_unique<TClosable>(TRect(2, 2, 30, 10), &gone1));
    first->Number = 2;
    auto* second = DeskTop->Insert(std::make_unique<TClosable>(TRect(10, 4, 40, 12), &gone2));
    second->Number = 3;
    // The window inserted last is the current one, so the Alt-2 below has something to change.
    ASSERT_EQ(DeskTop->Current, second);
    TEvent e = TEvent::Key(kbAlt2);
    app.HandleEvent(e);
    EXPECT_EQ(e.What, evNothing);
    EXPECT_EQ(DeskTop->Current, first);
    // The list of subviews runs from back to front, so the last one is the frontmost.
    EXPECT_EQ(DeskTop->Subviews().back(), first);  // in front
    EXPECT_TRUE(first->GetState(sfActive));
    EXPECT_FALSE(second->GetState(sfActive));
    TEvent none = TEvent::Key(kbAlt5);  // no window has it
    app.HandleEvent(none);
    // A number that no window has leaves the current window as it was.
    EXPECT_EQ(DeskTop->Current, first);
    // Sent with Message, the number rides in the pointer field.
    EXPECT_EQ(
        Message(DeskTop, evBroadcast, cmSelectWindowNum, reinterpret_cast<void*>(std::intptr_t{3})),
        second);
    EXPECT_EQ(DeskTop->Current, second);
}

// Three modal loops run inside one another: the dialog, the message box opened from a button's
// work, and a dialog opened from the event hook. Each key of the script must reach the innermost
// loop open at that time, and each loop must return its own answer.
TEST(NestedModalTest, AMessageBoxInADialogAndAModalViewInThat) {
    MemoryTerminal term;
    FailWhenScriptRunsOut(term);
    TProbedApplication app(term);
    Sample s = MakeSample();
    auto* work = s.Dialog->Insert(
        std::make_unique<TCountingButton>(TRect(25, 4, 35, 6), "~W~ork", 200, bfNormal));
    std::uint16_t boxAnswer = 0;
    // Runs inside the press of the button, so the outer dialog waits here until the message box
    // has its answer.
    work->Work = [&] {
        boxAnswer =
            MessageBox("Apply %d registers?", {10}, mfConfirmation | mfYesButton | mfNoButton);
    };
    // F2 anywhere runs a further dialog, as the help key does in the program.
    std::string underNested;  // the title of the window the nested dialog opened over
    std::uint16_t nestedAnswer = 0;
    std::vector<std::string> nestedScreen;
    bool inNested = false;
    // The hook calls itself: the nested ExecView fetches its events through the same application,
    // so the Esc arrives in a second call while the F2 call is still waiting.
    app.OnEvent = [&](TEvent& e) {
        if (e.What == evKeyDown && e.KeyDown.KeyCode == kbF2) {
            // Read before the nested dialog opens, while the message box is still the current
            // view. The cast is needed because Current may be a view that has no title.
            if (auto* w = dynamic_cast<TWindow*>(DeskTop->Current)) underNested = w->GetTitle(20);
            auto nested = std::make_unique<TDialog>(TRect(5, 2, 35, 8), "Nested");
            // Limits the picture to the nested run; otherwise the later Esc for the outer dialog
            // would overwrite it.
            inNested = true;
            nestedAnswer = DeskTop->ExecView(nested.get());
            inNested = false;
            // The F2 has done its work and must not go on to the message box.
            e.What = evNothing;
        } else if (inNested && e.What == evKeyDown && e.KeyDown.KeyCode == kbEsc) {
            Show(app);
            // Taken before the Esc is handled, so the nested dialog is still there. Rows 3 to 9
            // are read, seven in all, and the dialog covers rows 3 to 8.
            nestedScreen = term.Utf8Rows(3, 10);
        }
    };
    term.PushKey(kbAltW);  // the message box opens
    term.PushKey(kbF2);    // over it, the nested dialog
    term.PushKey(kbEsc);   // ends the nested dialog only
    term.PushText("n");    // the message box: No
    term.PushKey(kbEsc);   // the dialog
    EXPECT_EQ(DeskTop->ExecView(s.Dialog.get()), cmCancel);
    EXPECT_EQ(work->Runs, 1);
    EXPECT_EQ(nestedAnswer, cmCancel);
    EXPECT_EQ(boxAnswer, cmNo);
    EXPECT_EQ(underNested, "Confirm");
    // While the nested dialog ran, it was the active window above the passive message box.
    ASSERT_EQ(nestedScreen.size(), 7u);
    // Double lines and the close mark belong to the frame of the active window.
    EXPECT_NE(nestedScreen[0].find("╔═[■]═"), std::string::npos) << nestedScreen[0];
    EXPECT_NE(nestedScreen[0].find(" Nested "), std::string::npos) << nestedScreen[0];
    bool passiveConfirm = false;
    for (const std::string& row : nestedScreen) {
        // Single lines around the title mark a window that is not active.
        if (row.find("─ Confirm ─") != std::string::npos) passiveConfirm = true;
    }
    EXPECT_TRUE(passiveConfirm);
    // All three have been taken out again, and the desktop has no current view left.
    EXPECT_EQ(DeskTop->Current, nullptr);
}

}  // namespace

}  // namespace kalviron
