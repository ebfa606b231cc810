// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kalviron/framework/controls/s_item.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/terminal/memory_terminal.h"
#include "kalviron/framework/views/t_application.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_dialog.h"
#include "kalviron/usertv/t_new_check_boxes.h"
#include "kalviron/usertv/t_new_radio_buttons.h"
#include "kalviron/usertv/t_work_button.h"
#include "support/test_application.h"

namespace kalviron {

namespace {

// Tests a button that does its own work when pressed instead of ending the dialog, and clusters
// that keep one help context for all their items. A test builds a dialog on the desktop of an
// application with a memory terminal, queues keys, clicks or commands, and then calls Run, which
// adds an Esc and executes the dialog. Afterwards it reads the button's counters or the state of
// the clusters. Building has to come first, since the clicks are worked out from the positions of
// the views, and everything queued has to be there before Run.
constexpr std::uint16_t cmWork = 200;
constexpr std::uint16_t cmOther = 201;

// Counts its work and notes whether the dialog was still running it.
class TCountingButton : public TWorkButton {
  public:
    using TWorkButton::TWorkButton;
    void DoTheWork() override {
        ++Works;
        // The owner has sfModal only while it is being executed, so this count falls behind Works
        // if the work is put off until the dialog has ended.
        if (Owner != nullptr && Owner->GetState(sfModal)) ++WorksInRunningDialog;
    }
    int Works = 0;
    int WorksInRunningDialog = 0;
};

// A dialog on a memory terminal application: a work button "~G~o", a plain button
// "~O~ther" that is focused, check boxes and radio buttons with their own help contexts.
class WorkButtonDialog : public ::testing::Test, public test_support::ScriptedRun<TApplication> {
  public:  // the cases' scripts reach in
    // The application is started before any test body, because Build and Run both need DeskTop.
    WorkButtonDialog() { Start(); }

    // Each Insert takes over the view and returns a plain pointer to it, which stays good as long
    // as the dialog does. A second Build overwrites the pointers, so the old dialog has to be
    // deleted before.
    void Build(std::uint8_t workFlags) {
        auto d = std::make_unique<TDialog>(TRect(5, 2, 55, 16), "Work");
        work = d->Insert(
            std::make_unique<TCountingButton>(TRect(2, 2, 14, 4), "~G~o", cmWork, workFlags));
        other =
            d->Insert(std::make_unique<TButton>(TRect(16, 2, 28, 4), "~O~ther", cmOther, bfNormal));
        checks = d->Insert(std::make_unique<TNewCheckBoxes>(
            TRect(2, 5, 20, 8), NewSItem("~A~lpha", NewSItem("~B~eta", NewSItem("~C~hi")))));
        checks->HelpCtx = 5;
        radios = d->Insert(std::make_unique<TNewRadioButtons>(
            TRect(22, 5, 40, 8), NewSItem("~X~ray", NewSItem("~Y~ank", NewSItem("~Z~ulu")))));
        radios->HelpCtx = 7;
        // The focus starts away from the work button, so the hot key and command cases show that
        // it reacts without being focused.
        other->Select();
        dialog = DeskTop->Insert(std::move(d));
    }

    // Runs the dialog over the scripted events, then Esc; the command that ended it.
    std::uint16_t Run() {
        // Esc goes in behind the script, and nothing before it should close the dialog. If a press
        // did, the Esc would stay in the queue and the count below would not be 0.
        terminal.PushKey(kbEsc);
        const std::uint16_t result = DeskTop->ExecView(dialog);
        EXPECT_EQ(terminal.PendingEvents(), 0u) << "the dialog ended before its script did";
        return result;
    }

    // Half the width along the view's top row: the work button is 14 - 2 = 12 wide, so the click
    // lands at column 6, row 0 of the button.
    TPoint CentreOf(TView* view) const { return view->MakeGlobal({view->Size.x / 2, 0}); }

    TDialog* dialog = nullptr;
    TCountingButton* work = nullptr;
    TButton* other = nullptr;
    TNewCheckBoxes* checks = nullptr;
    TNewRadioButtons* radios = nullptr;
};

// The script gets the fixture and runs after Build and before Run, so it can move the focus as
// well as queue events.
struct PressCase {
    const char* name;
    std::function<void(WorkButtonDialog&)> script;
};

TEST_F(WorkButtonDialog, EveryWayOfPressingRunsTheWorkOnceAndTheDialogStaysOpen) {
    const PressCase cases[] = {
        {"mouse", [](WorkButtonDialog& t) { t.terminal.PushMouseClick(t.CentreOf(t.work)); }},
        {"Alt hot key", [](WorkButtonDialog& t) { t.terminal.PushKey(kbAltG); }},
        {"plain hot key", [](WorkButtonDialog& t) { t.terminal.PushText("g"); }},
        {"space while focused",
         [](WorkButtonDialog& t) {
             // Without this the space would go to the other button, which Build left focused.
             t.work->Select();
             t.terminal.PushKey(kbSpace);
         }},
        {"its command from elsewhere",
         [](WorkButtonDialog& t) { t.terminal.PushEvent(TEvent::Command(cmWork)); }},
        {"its command from another view",
         [](WorkButtonDialog& t) { t.terminal.PushEvent(TEvent::Command(cmWork, t.other)); }},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        Build(bfNormal);
        c.script(*this);
        EXPECT_EQ(Run(), cmCancel);  // only the Esc at the end closed it
        EXPECT_EQ(work->Works, 1);
        EXPECT_EQ(work->WorksInRunningDialog, 1);
        // All cases share one fixture, so each dialog is removed before the next is built. The
        // counters go with it and have to be read first.
        DeskTop->Delete(dialog);
    }
}

TEST_F(WorkButtonDialog, EachPressWorksAfresh) {
    Build(bfNormal);
    terminal.PushKey(kbAltG);
    // The same key twice and then a click, all in one run: a button that stayed pressed or
    // disabled after its first work would not reach 3.
    terminal.PushKey(kbAltG);
    terminal.PushMouseClick(CentreOf(work));
    Run();
    EXPECT_EQ(work->Works, 3);
}

TEST_F(WorkButtonDialog, OtherCommandsPassOn) {
    Build(bfNormal);
    terminal.PushKey(kbAltO);
    terminal.PushEvent(TEvent::Command(cmOther));
    EXPECT_EQ(Run(), cmCancel);
    // The work button must pick out its own command; cmOther, from the key and as a bare event,
    // leaves it idle.
    EXPECT_EQ(work->Works, 0);
}

TEST_F(WorkButtonDialog, ItsCommandNeverReachesTheDialog) {
    // A work button with cmOK: a plain button would close the dialog with it.
    auto d = std::make_unique<TDialog>(TRect(5, 2, 45, 10), "Work");
    // This needs a dialog of its own because Build gives the button cmWork. The hot key and the
    // bare command each count once, and the cmCancel from Run shows that cmOK closed nothing.
    auto* ok = d->Insert(std::make_unique<TCountingButton>(TRect(2, 2, 14, 4), "O~K~", cmOK, 0));
    dialog = DeskTop->Insert(std::move(d));
    terminal.PushKey(kbAltK);
    terminal.PushEvent(TEvent::Command(cmOK));
    EXPECT_EQ(Run(), cmCancel);
    EXPECT_EQ(ok->Works, 2);
}

TEST_F(WorkButtonDialog, BroadcastButtonNeverWorks) {
    // The flag alone makes the difference: the same click and hot key do the work on a button
    // built with bfNormal.
    Build(bfBroadcast);
    terminal.PushMouseClick(CentreOf(work));
    terminal.PushKey(kbAltG);
    EXPECT_EQ(Run(), cmCancel);
    EXPECT_EQ(work->Works, 0);
}

TEST_F(WorkButtonDialog, DefaultButtonWorksOnEnter) {
    Build(bfDefault);
    checks->Select();  // Enter in a control that leaves it presses the default button
    terminal.PushKey(kbEnter);
    EXPECT_EQ(Run(), cmCancel);
    EXPECT_EQ(work->Works, 1);
}

TEST_F(WorkButtonDialog, ClusterHelpContextIsItsOwnWhateverItemIsFocused) {
    Build(bfNormal);
    checks->Select();
    terminal.PushKey(kbDown);
    terminal.PushKey(kbDown);
    Run();
    // Two steps down from item 0. Run leaves the dialog on the desktop, so its state can still be
    // read and it can be run again below.
    EXPECT_EQ(checks->Sel, 2);
    EXPECT_EQ(checks->GetHelpCtx(), 5);
    EXPECT_EQ(dialog->GetHelpCtx(), 5);  // what the help-aware application asks

    radios->Select();
    terminal.PushKey(kbDown);
    Run();
    EXPECT_EQ(radios->Sel, 1);
    EXPECT_EQ(dialog->GetHelpCtx(), 7);

    for (TCluster* cluster : std::vector<TCluster*>{checks, radios}) {
        const std::uint16_t own = cluster->HelpCtx;
        for (int item = 0; item < 3; ++item) {
            // Sel is set directly to try each item. A context that counted the item in would give
            // 5 + 2 = 7 for the third check box, which is the radio buttons' own.
            cluster->Sel = item;
            EXPECT_EQ(cluster->GetHelpCtx(), own);
        }
        cluster->SetState(sfDragging, true);
        EXPECT_EQ(cluster->GetHelpCtx(), own);  // never the dragging context
        cluster->SetState(sfDragging, false);
    }
    // The framework's own cluster would answer the dragging context.
    TCheckBoxes plain(TRect(0, 0, 10, 1), NewSItem("~P~lain"));
    plain.HelpCtx = 5;
    plain.SetState(sfDragging, true);
    EXPECT_EQ(plain.GetHelpCtx(), hcDragging);
}

TEST_F(WorkButtonDialog, ClustersStillWorkAsClusters) {
    Build(bfNormal);
    checks->Select();
    terminal.PushKey(kbSpace);                            // marks Alpha
    terminal.PushKey(kbAltC);                             // marks Chi
    terminal.PushMouseClick(radios->MakeGlobal({3, 2}));  // Zulu
    Run();
    // Check boxes keep one bit for each item, Alpha 1 and Chi 4, while radio buttons keep the
    // index of the chosen one, 2 for the third.
    EXPECT_EQ(checks->Value, 0b101u);
    EXPECT_EQ(radios->Value, 2u);
}

}  // namespace

}  // namespace kalviron
