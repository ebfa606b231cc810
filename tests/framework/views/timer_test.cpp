// SPDX-License-Identifier: MIT
// Timers on the memory terminal's clock: the clock moves only where the script lets time pass, so
// every firing has an exact time and no test sleeps.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kalviron/framework/terminal/commands.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_dialog.h"
#include "kalviron/framework/views/t_timer_queue.h"
#include "kalviron/framework/views/t_window.h"
#include "support/test_application.h"
#include "support/test_views.h"

namespace kalviron {

using namespace test_support;
using std::chrono::milliseconds;

namespace {

struct Firing {
    TTimerId Id = nullptr;
    long long AtMs = 0;
    bool operator==(const Firing&) const = default;
};

void PrintTo(const Firing& f, std::ostream* os) {
    *os << "{timer " << reinterpret_cast<std::uintptr_t>(f.Id) << " at " << f.AtMs << " ms}";
}

// Notes every timer broadcast that reaches it, with the time then, and runs OnFire after.
class TTimerLog : public TView {
  public:
    TTimerLog(std::function<long long()> clock, std::vector<Firing>& log)
        : TView(TRect(0, 0, 1, 1)), clock_(std::move(clock)), log_(log) {
        EventMask |= evBroadcast;
    }
    void HandleEvent(TEvent& event) override {
        TView::HandleEvent(event);
        if (event.What != evBroadcast || event.Message.Command != cmTimerExpired) return;
        const auto id = static_cast<TTimerId>(event.Message.InfoPtr);
        log_.push_back({id, clock_()});
        if (OnFire) OnFire(id);
    }
    std::function<void(TTimerId)> OnFire;

  private:
    std::function<long long()> clock_;
    std::vector<Firing>& log_;
};

// A program on a memory terminal with a timer view on its desktop; time 0 is its start.
struct TimerRun {
    TimerRun() {
        terminal.SetExhaustionHandler([] {});
        app = std::make_unique<TTestApplication>(terminal);
        view = DeskTop->Insert(NewLog());
    }
    std::unique_ptr<TTimerLog> NewLog() {
        return std::make_unique<TTimerLog>([this] { return Ms(); }, fired);
    }
    long long Ms() const {
        return std::chrono::duration_cast<milliseconds>(terminal.Now() - start).count();
    }
    // The user does nothing for `ms`; the program runs until the script is through.
    void Idle(long long ms) {
        terminal.PushIdle(milliseconds(ms));
        app->Run();
    }
    std::vector<Firing> At(TTimerId id, std::vector<long long> times) const {
        std::vector<Firing> expected;
        for (long long t : times) expected.push_back({id, t});
        return expected;
    }

    MemoryTerminal terminal;
    TClock::time_point start = terminal.Now();
    std::unique_ptr<TTestApplication> app;
    std::vector<Firing> fired;
    TTimerLog* view = nullptr;
};

TEST(Timers, FireAtTheirTimeoutThenEveryPeriod) {
    struct Case {
        const char* Name;
        unsigned Timeout;
        int Period;
        long long IdleMs;
        std::vector<long long> Times;
        bool Left;  // still set afterwards
    };
    for (const Case& c : {
             Case{"once", 1000, -1, 5000, {1000}, false},
             Case{"a period of zero is once", 1000, 0, 5000, {1000}, false},
             Case{"repeating", 1000, 1000, 3500, {1000, 2000, 3000}, true},
             Case{"the first after the timeout, then each period",
                  300,
                  1000,
                  2500,
                  {300, 1300, 2300},
                  true},
             Case{"a timeout of zero fires in the loop's next round", 0, -1, 100, {0}, false},
             Case{"not yet due", 2000, -1, 1999, {}, true},
         }) {
        SCOPED_TRACE(c.Name);
        TimerRun run;
        const TTimerId id = run.view->SetTimer(c.Timeout, c.Period);
        ASSERT_NE(id, nullptr);
        run.Idle(c.IdleMs);
        EXPECT_EQ(run.fired, run.At(id, c.Times));
        EXPECT_EQ(ViewTimers().Contains(id), c.Left);
    }
}

// Each of several timers due in one round fires in the order of its deadline, and at the same
// deadline in the order they were set; apart, each wakes the loop at its own time.
TEST(Timers, SeveralFireInTheOrderTheyAreDue) {
    TimerRun run;
    const TTimerId third = run.view->SetTimer(300);
    const TTimerId first = run.view->SetTimer(100);
    const TTimerId second = run.view->SetTimer(200);
    const TTimerId secondToo = run.view->SetTimer(200);
    run.Idle(1000);
    EXPECT_EQ(run.fired,
              (std::vector<Firing>{{first, 100}, {second, 200}, {secondToo, 200}, {third, 300}}));

    // The program was busy past all of them: one round, the same order.
    run.fired.clear();
    const TTimerId late = run.view->SetTimer(300);
    const TTimerId early = run.view->SetTimer(100);
    run.terminal.AdvanceClock(milliseconds(500));
    run.Idle(0);
    EXPECT_EQ(run.fired, (std::vector<Firing>{{early, 1500}, {late, 1500}}));
}

// A killed timer never fires; a view kills only its own timers, and a timer that is gone is
// nothing to kill.
TEST(Timers, KillTimerTakesOutTheViewsOwnLiveTimer) {
    TimerRun run;
    TTimerLog* other = DeskTop->Insert(run.NewLog());
    const TTimerId killed = run.view->SetTimer(500, 500);
    const TTimerId gone = run.view->SetTimer(100);
    const TTimerId notOthers = run.view->SetTimer(300);
    run.Idle(200);
    run.view->KillTimer(killed);
    run.view->KillTimer(gone);
    other->KillTimer(notOthers);
    run.Idle(5000);
    // Both views take the broadcast: each sees every timer.
    EXPECT_EQ(run.fired,
              (std::vector<Firing>{{gone, 100}, {gone, 100}, {notOthers, 300}, {notOthers, 300}}));
    EXPECT_EQ(ViewTimers().Size(), 0u);
}

TEST(Timers, AHandlerKillsItsOwnTimerOrOneDueInTheSameRound) {
    TimerRun run;
    const TTimerId self = run.view->SetTimer(100, 100);
    const TTimerId a = run.view->SetTimer(1000);
    const TTimerId b = run.view->SetTimer(1000);
    run.view->OnFire = [&](TTimerId id) {
        if (id == self) run.view->KillTimer(self);
        if (id == a) run.view->KillTimer(b);
    };
    run.Idle(3000);
    EXPECT_EQ(run.fired, (std::vector<Firing>{{self, 100}, {a, 1000}}));
    EXPECT_EQ(ViewTimers().Size(), 0u);
}

// A timer set by a handler, even one due at once, waits for the next round: a handler that sets
// such a timer each time cannot hold the loop in one round for ever.
TEST(Timers, ATimerSetByAHandlerFiresInALaterRound) {
    TimerRun run;
    const TTimerId first = run.view->SetTimer(100);
    TTimerId next = nullptr;
    run.view->OnFire = [&](TTimerId id) {
        if (id == first) next = run.view->SetTimer(0);
    };
    run.Idle(200);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(run.fired, (std::vector<Firing>{{first, 100}, {next, 100}}));
}

TEST(Timers, AViewDestroyedTakesItsTimersWithIt) {
    TimerRun run;
    std::unique_ptr<TTimerLog> inserted = run.NewLog();
    TTimerLog* raw = DeskTop->Insert(std::move(inserted));
    raw->SetTimer(100, 100);
    raw->SetTimer(700);
    // One that was never inserted, and one taken out of its group first.
    auto loose = run.NewLog();
    loose->SetTimer(100, 100);
    TTimerLog* removed = DeskTop->Insert(run.NewLog());
    removed->SetTimer(300);
    std::unique_ptr<TView> takenOut = DeskTop->Delete(removed);

    delete raw;  // a view destroyed while inserted takes itself out
    loose.reset();
    takenOut.reset();
    EXPECT_EQ(ViewTimers().Size(), 0u);
    run.Idle(5000);
    EXPECT_TRUE(run.fired.empty());
    EXPECT_EQ(run.terminal.WakeUps(), 0);
}

// The expiry is a broadcast, and a view that never asked for broadcasts still gets the timer
// it set, in a window as on the desktop.
TEST(Timers, AViewThatSetsATimerTakesItsExpiryWhateverItsEventMask) {
    TimerRun run;
    auto window = std::make_unique<TWindow>(TRect(0, 0, 20, 10), "Clock", 1);
    TTimerLog* inWindow = window->Insert(run.NewLog());
    DeskTop->Insert(std::move(window));
    for (TTimerLog* v : {run.view, inWindow}) v->EventMask = evMouseDown | evKeyDown | evCommand;
    const TTimerId onDesktop = run.view->SetTimer(100);
    const TTimerId ofWindow = inWindow->SetTimer(200);
    run.Idle(500);
    EXPECT_NE(run.view->EventMask & evBroadcast, 0);
    EXPECT_EQ(run.fired,
              (std::vector<Firing>{
                  {onDesktop, 100}, {onDesktop, 100}, {ofWindow, 200}, {ofWindow, 200}}));
}

// Deadlines keep to the grid of the first: a handler that takes its time does not push the next
// firing back, and after a stall of several periods the timer fires once, then on its grid.
TEST(Timers, ARepeatingTimerNeitherDriftsNorBurstsAfterAStall) {
    TimerRun run;
    const TTimerId clock = run.view->SetTimer(1000, 1000);
    run.view->OnFire = [&](TTimerId) { run.terminal.AdvanceClock(milliseconds(30)); };
    run.Idle(3500);
    EXPECT_EQ(run.fired, run.At(clock, {1000, 2000, 3000}));

    EXPECT_EQ(run.Ms(), 3590);  // the handlers' time is the program's, not the idle user's

    run.fired.clear();
    run.view->OnFire = nullptr;
    run.terminal.AdvanceClock(milliseconds(3200));  // busy until 6790
    run.Idle(1000);
    EXPECT_EQ(run.fired, run.At(clock, {6790, 7000}));
}

// An idle program with no timer sleeps through any length of time; a one-second clock wakes it
// once a second, and each wake-up shows what the timer's handler drew.
TEST(Timers, TheLoopWakesOnlyWhenATimerIsDue) {
    struct Case {
        const char* Name;
        int Period;  // 0: no timer
        int WakeUps;
    };
    for (const Case& c : {Case{"no timer", 0, 0}, Case{"a clock", 1000, 5}}) {
        SCOPED_TRACE(c.Name);
        TimerRun run;
        if (c.Period > 0) {
            run.view->SetTimer(static_cast<unsigned>(c.Period), c.Period);
            run.view->OnFire = [&](TTimerId) { run.view->DrawView(); };
        }
        run.Idle(0);  // the first frame
        const int frames = run.terminal.FlushCount();
        run.Idle(5500);
        EXPECT_EQ(run.terminal.WakeUps(), c.WakeUps);
        EXPECT_EQ(run.terminal.FlushCount() - frames, c.WakeUps);
    }
}

// The broadcast goes through all of the program's views, whichever modal loop runs: a timer
// reaches a view on the desktop while a dialog is open, and its handler can end that dialog.
TEST(Timers, AHandlerCanEndTheModalLoopItFiredIn) {
    TimerRun run;
    auto dialog = std::make_unique<TDialog>(TRect(10, 5, 40, 15), "Wait");
    TTimerLog* inDialog = dialog->Insert(run.NewLog());
    const TTimerId close = inDialog->SetTimer(2000);
    inDialog->OnFire = [&](TTimerId id) {
        if (id == close) inDialog->Owner->EndModal(cmOK);
    };
    run.terminal.PushIdle(milliseconds(10000));
    EXPECT_EQ(DeskTop->ExecView(dialog.get()), cmOK);
    EXPECT_EQ(run.Ms(), 2000);
    // Both logs saw it: the one in the dialog and the one on the desktop.
    EXPECT_EQ(run.fired, run.At(close, {2000, 2000}));
}

// A handler that runs a modal loop of its own (a box saying time is up, say): the timers go on
// firing inside it, and when it returns, the round it interrupted fires none of them again.
TEST(Timers, TimersGoOnInAModalLoopThatAHandlerRuns) {
    TimerRun run;
    TGroup box(TRect(0, 0, 10, 5));
    const TTimerId alarm = run.view->SetTimer(2000);
    const TTimerId clock = run.view->SetTimer(1000, 1000);
    const TTimerId close = run.view->SetTimer(4500);
    run.view->OnFire = [&](TTimerId id) {
        if (id == alarm) DeskTop->ExecView(&box);
        if (id == close) box.EndModal(cmOK);
    };
    run.Idle(5500);
    EXPECT_EQ(run.fired, (std::vector<Firing>{{clock, 1000},
                                              {alarm, 2000},
                                              {clock, 2000},
                                              {clock, 3000},
                                              {clock, 4000},
                                              {close, 4500},
                                              {clock, 5000}}));
}

// A view of the post-process phase that, on F2, runs a box modally until a timer ends it.
class TBoxOpener : public TView {
  public:
    explicit TBoxOpener(TGroup& box) : TView(TRect(0, 0, 1, 1)), box_(box) {
        Options |= ofPostProcess;
        EventMask |= evBroadcast;
    }
    void HandleEvent(TEvent& event) override {
        TView::HandleEvent(event);
        if (event.What == evKeyDown && event.KeyDown.KeyCode == kbF2) {
            timer_ = SetTimer(1000);
            TopView()->Owner->ExecView(&box_);
        } else if (event.What == evBroadcast && event.Message.Command == cmTimerExpired &&
                   event.Message.InfoPtr == timer_) {
            box_.EndModal(cmOK);
        }
    }

  private:
    TGroup& box_;
    TTimerId timer_ = nullptr;
};

// The broadcast passes through the groups in the middle of the key's post-process phase: each
// group puts its phase back, so the views after the opener still get the key as post-process
// views only, and one that is not such a view never sees it.
TEST(Timers, ATimerFiringInsideAnotherEventsPhasesLeavesThemAsTheyWere) {
    TimerRun run;
    TGroup box(TRect(0, 0, 10, 5));
    std::vector<std::string> log;
    TGroup dialog(TRect(10, 5, 40, 15));
    dialog.Insert(std::make_unique<TProbe>(TRect(0, 0, 1, 1), 'c', &log, "current"))->Options |=
        ofSelectable;
    dialog.Insert(std::make_unique<TBoxOpener>(box));
    auto* after = dialog.Insert(std::make_unique<TProbe>(TRect(1, 0, 2, 1), 'p', &log, "post"));
    after->Options |= ofPostProcess;
    dialog.Insert(std::make_unique<TProbe>(TRect(2, 0, 3, 1), 'n', &log, "neither"));
    dialog.SetCurrent(dialog.At(0));
    run.terminal.PushKey(kbF2);
    run.terminal.PushIdle(milliseconds(5000));
    DeskTop->ExecView(&dialog);
    EXPECT_EQ(log, (std::vector<std::string>{"current:key " + std::to_string(kbF2),
                                             "post:key " + std::to_string(kbF2)}));
}

}  // namespace

}  // namespace kalviron
