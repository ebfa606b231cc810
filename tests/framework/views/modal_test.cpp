// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_program.h"
#include "support/test_views.h"

namespace kalviron {

using namespace test_support;

namespace {

// A modal group that ends on one command, and runs `inner` modally when F2 arrives (the result
// of the inner run is kept).
class TModal : public TGroup {
  public:
    TModal(const TRect& r, std::uint16_t endsOn) : TGroup(r), EndsOn(endsOn) {}
    void HandleEvent(TEvent& event) override {
        // The subviews get the event first, so a command or F2 that one of them clears no longer
        // matches below.
        TGroup::HandleEvent(event);
        if (event.What == evCommand && event.Message.Command == EndsOn) {
            EndModal(event.Message.Command);
            ClearEvent(event);
        } else if (event.What == evKeyDown && event.KeyDown.KeyCode == kbF2 && Inner != nullptr) {
            ClearEvent(event);
            // Runs Inner in the group that holds this view, so Owner must be set, as it is during
            // a run. The call returns only when the inner loop has ended, and the outer loop then
            // goes on from here.
            InnerResult = Owner->ExecView(Inner);
            OwnerOfInnerAfter = Inner->Owner;
        }
    }
    bool Valid(std::uint16_t command) override {
        ++ValidCalls;
        // Counts the call even when Accepts is false and the group's own check is skipped, so
        // tests can tell a refusal from never having been asked.
        return Accepts && TGroup::Valid(command);
    }
    std::uint16_t EndsOn;
    TView* Inner = nullptr;
    std::uint16_t InnerResult = 0;
    // A marker that is not null and is never dereferenced. Reading null afterwards therefore
    // proves that the inner run came back and that its view had no owner then.
    TGroup* OwnerOfInnerAfter = reinterpret_cast<TGroup*>(1);
    bool Accepts = true;
    int ValidCalls = 0;
};

// The script is read by whichever loop is innermost at the time. Two F2 keys stack three loops;
// the first 500 meets innermost, which ends on 502, and is lost. Then 502, 501 and 500 end the
// loops from the inside out, and each ExecView gives back the command that ended its own loop.
TEST(ModalTest, NestedExecViewReturnsEachLoopsOwnCommand) {
    MemoryTerminal term;
    TTestApplication app(term);
    TModal outer(TRect(5, 5, 40, 15), 500);
    TModal inner(TRect(10, 7, 30, 12), 501);
    TModal innermost(TRect(12, 8, 20, 10), 502);
    outer.Inner = &inner;
    inner.Inner = &innermost;
    term.PushKey(kbF2);                    // outer opens inner
    term.PushKey(kbF2);                    // inner opens innermost
    term.PushEvent(TEvent::Command(500));  // the innermost ignores it ...
    term.PushEvent(TEvent::Command(502));  // ... and ends on this
    term.PushEvent(TEvent::Command(501));
    term.PushEvent(TEvent::Command(500));
    int ranOut = 0;
    term.SetExhaustionHandler([&] { ++ranOut; });

    EXPECT_EQ(DeskTop->ExecView(&outer), 500);
    EXPECT_EQ(outer.InnerResult, 501);
    EXPECT_EQ(inner.InnerResult, 502);
    // Zero shows that the commands ended the loops, not the end of the input.
    EXPECT_EQ(ranOut, 0);
    // Each run took its view out again; the creator still owns it.
    EXPECT_EQ(inner.OwnerOfInnerAfter, nullptr);
    EXPECT_EQ(outer.Owner, nullptr);
    EXPECT_FALSE(outer.GetState(sfModal));
    EXPECT_EQ(DeskTop->Subviews().size(), 1u);
    EXPECT_EQ(DeskTop->Current, nullptr);
    EXPECT_EQ(app.GetHelpCtx(), hcNoContext);
}

TEST(ModalTest, TheViewRunningModallyIsCurrentAndFocused) {
    MemoryTerminal term;
    TTestApplication app(term);
    TModal dialog(TRect(5, 5, 40, 15), cmOK);
    auto* control = dialog.Insert(std::make_unique<TProbe>(TRect(1, 1, 5, 2), 'c'));
    control->Options |= ofSelectable;
    dialog.SetCurrent(control);
    control->HelpCtx = 7;
    dialog.HelpCtx = 3;
    std::uint16_t seen = 0;
    bool focused = false;
    // The handler runs when the script is empty but the loop is still going, which is the moment
    // to look at the focus and the help context. The control's 7 wins over the dialog's 3.
    term.SetExhaustionHandler([&] {
        seen = app.GetHelpCtx();
        focused = control->GetState(sfFocused);
    });
    term.PushEvent(TEvent::Command(999));  // unknown: the loop goes on
    DeskTop->ExecView(&dialog);
    EXPECT_EQ(seen, 7);
    EXPECT_TRUE(focused);
    EXPECT_FALSE(control->GetState(sfFocused));
    control->HelpCtx = 0;  // no context of its own: the dialog's
    EXPECT_EQ(dialog.GetHelpCtx(), 3);
}

// Three runs of a view that the desktop already owns, with one command 500 queued for each. None
// of them may take the view out, unlike a run of a view without an owner.
TEST(ModalTest, AViewInsertedBeforeItsRunStaysInsertedAndCurrent) {
    MemoryTerminal term;
    TTestApplication app(term);
    auto* dialog = DeskTop->Insert(std::make_unique<TModal>(TRect(5, 5, 40, 15), 500));
    auto* other = DeskTop->Insert(std::make_unique<TModal>(TRect(1, 1, 3, 3), 501));
    dialog->Select();
    term.PushEvent(TEvent::Command(500));
    EXPECT_EQ(DeskTop->ExecView(dialog), 500);
    EXPECT_EQ(dialog->Owner, DeskTop);
    EXPECT_EQ(DeskTop->Current, dialog);
    EXPECT_TRUE(dialog->GetState(sfFocused));
    EXPECT_EQ(dialog->Options & ofSelectable, ofSelectable);  // given back after the run
    // Run while another view was current: that one is current again afterwards.
    other->Select();
    term.PushEvent(TEvent::Command(500));
    EXPECT_EQ(DeskTop->ExecView(dialog), 500);
    EXPECT_EQ(DeskTop->Current, other);
    // Asked of another group, the run still happens where the view is.
    term.PushEvent(TEvent::Command(500));
    EXPECT_EQ(app.ExecView(dialog), 500);
    EXPECT_EQ(dialog->Owner, DeskTop);
    EXPECT_EQ(app.Current, DeskTop);
}

TEST(ModalTest, ExecViewOfTheApplicationPutsTheViewInFrontOfTheDeskTop) {
    MemoryTerminal term;
    TTestApplication app(term);
    TModal window(TRect(0, 0, 10, 3), cmOK);
    std::string row;
    // Reads the row while the window is still up; after ExecView it is gone. Twelve cells take in
    // two columns beside the window's ten.
    term.SetExhaustionHandler([&] { row = term.Utf8Cells(0, 24, 12); });
    window.Insert(std::make_unique<TProbe>(TRect(0, 0, 10, 3), 'W'));
    // Three rows from row 22 reach row 24, the status line. The probe inside moves along because
    // its place is relative to the window.
    window.MoveTo(0, 22);
    EXPECT_EQ(app.ExecView(&window), cmCancel);  // the script ran out
    EXPECT_EQ(row, "WWWWWWWWWW  ");              // over the status line
    Show(app);
    EXPECT_EQ(term.Utf8Row(24).substr(0, 9), " F1 Help ");
}

// F2 starts the inner loop, which finds the script empty and ends with cmCancel. The outer loop
// then ends the same way without going back to the exhaustion handler, and Valid is asked of
// neither.
TEST(ModalTest, EndOfInputEndsEveryLoopWithCancelWithoutAsking) {
    MemoryTerminal term;
    TTestApplication app(term);
    TModal outer(TRect(5, 5, 40, 15), cmOK);
    TModal inner(TRect(10, 7, 30, 12), cmOK);
    outer.Inner = &inner;
    outer.Accepts = inner.Accepts = false;  // would never let a normal end through
    term.PushKey(kbF2);
    int ranOut = 0;
    term.SetExhaustionHandler([&] { ++ranOut; });
    EXPECT_EQ(DeskTop->ExecView(&outer), cmCancel);
    EXPECT_EQ(outer.InnerResult, cmCancel);
    EXPECT_EQ(ranOut, 1);  // asked once; the end of input holds from then on
    EXPECT_TRUE(app.EventsEnded());
    EXPECT_EQ(outer.ValidCalls + inner.ValidCalls, 0);
    TEvent e;
    EXPECT_FALSE(outer.MouseEvent(e, evMouseMove));  // drags end too
    // A view that is in no program has no events at all.
    TModal loose(TRect(0, 0, 1, 1), cmOK);
    EXPECT_EQ(loose.Execute(), cmCancel);
}

TEST(ModalTest, ALoopStartedAfterTheEndOfInputAsksTheTerminalAgain) {
    MemoryTerminal term;
    TTestApplication app(term);
    TModal dialog(TRect(5, 5, 40, 15), 500);
    int ranOut = 0;
    term.SetExhaustionHandler([&] { ++ranOut; });
    EXPECT_EQ(DeskTop->ExecView(&dialog), cmCancel);
    // Taken after the first run, so the later comparison counts only screen updates made by the
    // two runs that follow.
    const int flushes = term.FlushCount();
    term.PushEvent(TEvent::Command(500));
    EXPECT_EQ(DeskTop->ExecView(&dialog), 500);  // the new script is read
    EXPECT_EQ(DeskTop->ExecView(&dialog), cmCancel);
    EXPECT_EQ(ranOut, 2);
    EXPECT_GT(term.FlushCount(), flushes);  // shown again before that wait
}

// A view that the mouse drags (or the arrow keys move) within its owner.
class TDragged : public TProbe {
  public:
    // With ofPreProcess the view is offered Ctrl+F although it is not the dialog's current view.
    TDragged(const TRect& r, char fill) : TProbe(r, fill) { Options |= ofPreProcess; }
    void HandleEvent(TEvent& event) override {
        if (event.What == evMouseDown ||
            (event.What == evKeyDown && event.KeyDown.KeyCode == kbCtrlF)) {
            TPoint min{1, 1};
            TPoint max{20, 20};
            // DragView reads events itself until the drag is over, so the whole drag happens
            // inside this one call. The limits are the owner's extent, in the owner's coordinates;
            // with dmDragMove alone the view keeps its size of 4 by 2.
            DragView(event, dmDragMove | dmLimitAll, Owner->GetExtent(), min, max);
            ClearEvent(event);
        }
    }
};

// The desktop starts at screen row 1, so the press at (11,6) grabs the view one column in, on its
// top row. Moving to (100,8) asks for column 99, and the limit stops it at 80 - 4 = 76, with row 8
// - 1 = 7. The keys then move it one left and one up to (75,6), and Enter keeps that.
TEST(ModalTest, DraggingMovesAViewWithinItsLimits) {
    MemoryTerminal term;
    TTestApplication app(term);
    TModal dialog(TRect(0, 0, 80, 23), 500);
    auto* v = dialog.Insert(std::make_unique<TDragged>(TRect(10, 5, 14, 7), 'D'));
    term.PushMouse(evMouseDown, {11, 6});
    term.PushMouse(evMouseMove, {15, 8});
    term.PushMouse(evMouseMove, {100, 8});  // past the right edge: stops at it
    term.PushMouse(evMouseUp, {100, 8});
    TRect afterMouse;
    TRect afterKeys;
    std::string row;
    term.PushEvent(TEvent::Command(600));
    // An invisible view that runs a function when command 600 arrives. It lets the test look at
    // the state between the mouse drag and the key drag, at that place in the script.
    struct TMark : TView {
        std::function<void()> F;
        explicit TMark(std::function<void()> f) : TView(TRect(0, 0, 0, 0)), F(std::move(f)) {
            Options |= ofPostProcess;
        }
        void HandleEvent(TEvent& e) override {
            if (e.What == evCommand && e.Message.Command == 600) F(), ClearEvent(e);
        }
    };
    dialog.Insert(std::make_unique<TMark>([&] {
        afterMouse = v->GetBounds();
        // Sends the drawn state to the terminal, which is what the next line reads.
        app.FlushScreen();
        row = term.Utf8Cells(74, 8, 6);
    }));
    term.PushKey(kbCtrlF);
    term.PushKey(kbLeft);
    term.PushKey(kbUp);
    term.PushKey(kbEnter);
    term.PushKey(kbCtrlF);
    term.PushKey(kbLeft);
    term.PushKey(kbEsc);  // puts it back
    term.SetExhaustionHandler([&] { afterKeys = v->GetBounds(); });
    DeskTop->ExecView(&dialog);
    EXPECT_EQ(afterMouse, TRect(76, 7, 80, 9));
    EXPECT_EQ(row, "░░DDDD");
    EXPECT_EQ(afterKeys, TRect(75, 6, 79, 8));
    EXPECT_FALSE(v->GetState(sfDragging));
}

// Each cmOK calls EndModal, Valid refuses, and the loop goes on to the next event, so two commands
// make two calls. The end of input does not ask, so the count stays at 2.
TEST(ModalTest, ARefusedEndKeepsTheLoopRunning) {
    MemoryTerminal term;
    TTestApplication app(term);
    TModal dialog(TRect(5, 5, 40, 15), cmOK);
    dialog.Accepts = false;
    term.PushEvent(TEvent::Command(cmOK));
    term.PushEvent(TEvent::Command(cmOK));
    term.SetExhaustionHandler([] {});
    EXPECT_EQ(DeskTop->ExecView(&dialog), cmCancel);  // only the end of input got it out
    EXPECT_EQ(dialog.ValidCalls, 2);
}

// The key is pushed first but comes out last, because events put back with PutEvent are handed out
// before the terminal is read. Of the queued ones, 601 went in first and comes out first.
TEST(ModalTest, QueuedEventsComeFirstAndInOrder) {
    MemoryTerminal term;
    TTestApplication app(term);
    term.PushKey(kbEsc);
    TEvent a = TEvent::Command(601);
    TEvent b = TEvent::Broadcast(602);
    app.PutEvent(a);
    DeskTop->PutEvent(b);  // through the owner chain
    EXPECT_TRUE(DeskTop->EventAvail());
    std::vector<std::uint16_t> got;
    for (int i = 0; i < 3; ++i) {
        TEvent e;
        app.GetEvent(e);
        // The code is read from the member that fits the kind of event: KeyDown for the key,
        // Message for the command and the broadcast.
        got.push_back(e.What == evKeyDown ? e.KeyDown.KeyCode : e.Message.Command);
    }
    EXPECT_EQ(got, (std::vector<std::uint16_t>{601, 602, kbEsc}));
    EXPECT_FALSE(app.EventAvail());
}

TEST(ModalTest, TheProgramsOwnLoopEndsOnQuit) {
    MemoryTerminal term;
    TApplication app(term);
    app.InitViews();
    term.PushKey(kbAltX);  // the default status line's key
    // Running out of input would end the loop as well, so reaching this handler is itself counted
    // as a failure.
    term.SetExhaustionHandler([] { ADD_FAILURE() << "the loop did not end on Alt+X"; });
    app.Run();
    EXPECT_EQ(app.EndState, cmQuit);
}

TEST(ModalTest, ValidViewGivesBackOnlyAcceptedViews) {
    MemoryTerminal term;
    TTestApplication app(term);
    auto good = std::make_unique<TProbe>(TRect(0, 0, 1, 1), 'g');
    TProbe* raw = good.get();
    // Ownership goes in and comes back, so the address must be the same. The returned pointer is a
    // temporary and the view dies at the end of this statement; raw must not be used after it.
    EXPECT_EQ(app.ValidView(std::move(good)).get(), raw);
    std::vector<std::string> log;
    auto bad = std::make_unique<TProbe>(TRect(0, 0, 1, 1), 'b', &log, "bad");
    bad->Accepts = false;
    // A refused view is not returned, and the log shows it was asked once, with command 0. A null
    // pointer going in comes out as null.
    EXPECT_EQ(app.ValidView(std::move(bad)), nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"bad:valid 0"});
    EXPECT_EQ(app.ValidView(std::unique_ptr<TProbe>()), nullptr);
}

TEST(ModalTest, ValidAsksFromTheLastInsertedBackAndStopsAtTheFirstRefusal) {
    std::vector<std::string> log;
    TGroup g(TRect(0, 0, 10, 10));
    std::vector<TProbe*> v;
    for (const char* name : {"1", "2", "3", "4"}) {
        v.push_back(g.Insert(std::make_unique<TProbe>(TRect(0, 0, 1, 1), 'v', &log, name)));
    }
    EXPECT_TRUE(g.Valid(cmOK));
    EXPECT_EQ(log,
              (std::vector<std::string>{"4:valid 10", "3:valid 10", "2:valid 10", "1:valid 10"}));
    log.clear();
    // v[2] is the view named "3" and v[0] the one named "1". Going backwards, "4" accepts and "3"
    // refuses, so "2" and "1" are not asked and leave nothing in the log.
    v[2]->Accepts = false;
    v[0]->Accepts = false;
    EXPECT_FALSE(g.Valid(cmValid));
    EXPECT_EQ(log, (std::vector<std::string>{"4:valid 0", "3:valid 0"}));
}

// A view that carries `N` bytes of the record.
template <std::size_t N>
class TDataView : public TView {
  public:
    explicit TDataView(std::uint8_t seed) : TView(TRect(0, 0, 1, 1)) {
        // Fills the bytes with a run of numbers, so seed 0x20 with N of 3 gives 0x20, 0x21, 0x22
        // and a swapped or shifted byte shows.
        for (std::size_t i = 0; i < N; ++i) Value[i] = static_cast<std::uint8_t>(seed + i);
    }
    std::uint16_t DataSize() override { return N; }
    // Copies exactly N bytes, the same number DataSize reports. The group relies on that to find
    // where the next view's part begins, so the three methods have to agree.
    void GetData(void* rec) override { std::memcpy(rec, Value.data(), N); }
    void SetData(const void* rec) override { std::memcpy(Value.data(), rec, N); }
    std::array<std::uint8_t, N> Value{};
};

TEST(ModalTest, SetDataAndGetDataWalkTheRecordInInsertionOrder) {
    TGroup g(TRect(0, 0, 10, 10));
    auto* a = g.Insert(std::make_unique<TDataView<2>>(0x10));
    g.Insert(std::make_unique<TProbe>(TRect(0, 0, 1, 1), 'n'));  // carries nothing
    auto* b = g.Insert(std::make_unique<TDataView<3>>(0x20));
    auto* inner = g.Insert(std::make_unique<TGroup>(TRect(0, 0, 5, 5)));
    auto* c = inner->Insert(std::make_unique<TDataView<1>>(0x30));
    // 2 bytes from a, none from the probe, 3 from b and 1 through the nested group make 6.
    EXPECT_EQ(g.DataSize(), 6);

    std::array<std::uint8_t, 7> out{};
    // One byte more than the record, filled with a value no view writes. If the last 0xEE
    // survives, GetData stopped at the sixth byte.
    out.fill(0xEE);
    g.GetData(out.data());
    EXPECT_EQ(out, (std::array<std::uint8_t, 7>{0x10, 0x11, 0x20, 0x21, 0x22, 0x30, 0xEE}));

    const std::array<std::uint8_t, 6> in{1, 2, 3, 4, 5, 6};
    g.SetData(in.data());
    EXPECT_EQ(a->Value, (std::array<std::uint8_t, 2>{1, 2}));
    EXPECT_EQ(b->Value, (std::array<std::uint8_t, 3>{3, 4, 5}));
    EXPECT_EQ(c->Value, (std::array<std::uint8_t, 1>{6}));
}

// A view that says it carries `size` bytes (and is never asked for them here).
class TSizedView : public TView {
  public:
    explicit TSizedView(std::uint16_t size) : TView(TRect(0, 0, 1, 1)), size_(size) {}
    std::uint16_t DataSize() override { return size_; }

  private:
    std::uint16_t size_;
};

// A record is at most 65535 bytes: a group whose views carry more says so instead of a cut size
// that GetData would then overrun.
TEST(ModalTest, ARecordBeyondSixteenBitsOfSizeIsRefused) {
    TGroup g(TRect(0, 0, 10, 10));
    g.Insert(std::make_unique<TSizedView>(0x8000));
    g.Insert(std::make_unique<TSizedView>(0x7FFF));
    // 0x8000 + 0x7FFF is exactly 0xFFFF, the largest size that is still accepted. One byte more
    // would be 0x10000, which cut to sixteen bits reads as 0, so the call throws.
    EXPECT_EQ(g.DataSize(), 0xFFFF);
    g.Insert(std::make_unique<TSizedView>(1));
    EXPECT_THROW(g.DataSize(), std::length_error);
}

}  // namespace

}  // namespace kalviron
