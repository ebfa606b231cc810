// SPDX-License-Identifier: MIT
// The terminal's wait with a deadline and its wake: the wake handle across threads, and the
// memory terminal's clock, which moves only where its script lets time pass.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <utility>

#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/terminal/memory_terminal.h"
#include "kalviron/framework/terminal/t_wake_handle.h"

namespace kalviron {

namespace {

using std::chrono::milliseconds;

// Raises before a wait are not lost, and several of them end one wait only.
TEST(WakeHandle, RaisesAreKeptUntilTakenAndCountOnce) {
    const TWakeHandle wake;
    EXPECT_FALSE(wake.Take());
    EXPECT_FALSE(wake.WaitAndTake(milliseconds(0)));
    wake.Raise();
    wake.Raise();
    EXPECT_TRUE(wake.Take());
    EXPECT_FALSE(wake.Take());
    wake.Raise();
    EXPECT_TRUE(wake.WaitAndTake(milliseconds(0)));
}

TEST(WakeHandle, ARaiseFromAnotherThreadEndsAWait) {
    const TWakeHandle wake;
    std::jthread raiser([&] { wake.Raise(); });
    EXPECT_TRUE(wake.WaitAndTake(std::chrono::seconds(10)));
}

TEST(WakeHandle, AMovedHandleKeepsItsDescriptor) {
    TWakeHandle first;
    const int fd = first.Fd();
    TWakeHandle second(std::move(first));
    EXPECT_EQ(second.Fd(), fd);
    EXPECT_LT(first.Fd(), 0);  // what a move leaves behind
    second.Raise();
    EXPECT_TRUE(second.Take());
}

struct Clocked {
    MemoryTerminal term;
    TClock::time_point start = term.Now();
    long long Ms() const {
        return std::chrono::duration_cast<milliseconds>(term.Now() - start).count();
    }
    TClock::time_point At(long long ms) const { return start + milliseconds(ms); }
};

// An idle span ends each wait whose deadline falls within it, there; a wait with no deadline, or
// one past the span, takes it all and goes on to what follows.
TEST(MemoryTerminalWait, AnIdleSpanEndsTheWaitsWhoseDeadlineFallsInIt) {
    Clocked c;
    c.term.SetExhaustionHandler([] {});
    c.term.PushIdle(milliseconds(1000));
    c.term.PushKey(kbEnter);
    c.term.PushIdle(milliseconds(500));
    TEvent e;
    EXPECT_EQ(c.term.WaitEvent(e, c.At(300)), TWaitResult::Deadline);
    EXPECT_EQ(c.Ms(), 300);
    EXPECT_EQ(c.term.WaitEvent(e, c.At(200)), TWaitResult::Deadline);  // already passed
    EXPECT_EQ(c.Ms(), 300);
    EXPECT_EQ(c.term.WaitEvent(e, c.At(1000)), TWaitResult::Deadline);  // at the span's end
    EXPECT_EQ(c.term.WaitEvent(e, c.At(5000)), TWaitResult::Event);
    EXPECT_EQ(e.KeyDown.KeyCode, kbEnter);
    EXPECT_EQ(c.Ms(), 1000);
    EXPECT_EQ(c.term.WaitEvent(e, std::nullopt), TWaitResult::Ended);
    EXPECT_EQ(c.Ms(), 1500);
    EXPECT_EQ(c.term.WakeUps(), 3);
}

// ReadEvent knows no deadline: without waiting it stops at an idle span, waiting it lets the
// span pass whole.
TEST(MemoryTerminalWait, ReadEventStopsAtAnIdleSpanOrLetsItPass) {
    Clocked c;
    c.term.PushIdle(milliseconds(700));
    c.term.PushKey(kbEsc);
    TEvent e;
    EXPECT_FALSE(c.term.ReadEvent(e, false));
    EXPECT_EQ(c.Ms(), 0);
    EXPECT_TRUE(c.term.ReadEvent(e, true));
    EXPECT_EQ(e.KeyDown.KeyCode, kbEsc);
    EXPECT_EQ(c.Ms(), 700);
    EXPECT_EQ(c.term.WakeUps(), 0);
}

// A wake ends a wait whatever its deadline, and one raised before the wait is not lost; the
// clock stands still for it.
TEST(MemoryTerminalWait, AWakeEndsTheWait) {
    Clocked c;
    c.term.SetExhaustionHandler([] {});
    c.term.PushIdle(milliseconds(1000));
    c.term.Wake();
    TEvent e;
    EXPECT_EQ(c.term.WaitEvent(e, c.At(500)), TWaitResult::Woken);
    EXPECT_EQ(c.Ms(), 0);

    std::jthread waker;
    c.term.PushAwaitWake([&] { waker = std::jthread([&] { c.term.Wake(); }); });
    // The idle span comes first: it passes, then the wait blocks for the thread's wake.
    EXPECT_EQ(c.term.WaitEvent(e, std::nullopt), TWaitResult::Woken);
    EXPECT_EQ(c.Ms(), 1000);
    EXPECT_FALSE(c.term.WakeMissed());

    c.term.PushAwaitWake({}, {}, milliseconds(0));
    EXPECT_EQ(c.term.WaitEvent(e, std::nullopt), TWaitResult::Ended);
    EXPECT_TRUE(c.term.WakeMissed());
}

}  // namespace

}  // namespace kalviron
