// SPDX-License-Identifier: MIT
// The real terminal's wait, in tmux: it ends at a timer's deadline and at another thread's post,
// as the idle application of bench/idle-wakeups shows (a clock, and a worker's count).

#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>
#include <string>

#include "support/tmux_session.h"

namespace kalviron {

namespace {

using namespace tmux_test;

// The program, as the build names it.
std::string IdleClock() {
#ifdef KALVIRON_IDLE_CLOCK
    return KALVIRON_IDLE_CLOCK;
#else
    return "";
#endif
}

// What the clock at the right of the top row shows (HH:MM:SS), or "".
std::string ClockOn(Tmux& t) {
    std::smatch m;
    const std::string row = t.Row(0);
    static const std::regex clock("([0-2][0-9]:[0-5][0-9]:[0-6][0-9]) *$");
    return std::regex_search(row, m, clock) ? m[1].str() : "";
}

class TtyWait : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!Tmux::Available()) GTEST_SKIP() << "tmux cannot run here";
        ASSERT_EQ(access(IdleClock().c_str(), X_OK), 0) << IdleClock();
    }
    static bool Start(Tmux& t, const std::string& options) {
        return t.StartInShell("env LANG=C.UTF-8 LC_ALL= " + Quote(IdleClock()) + " " + options);
    }
    static void Quit(Tmux& t) {
        t.Keys("M-x");
        ASSERT_TRUE(t.WaitExit()) << t.Screen();
        EXPECT_EQ(t.ExitStatus(), "0");
    }
};

// The program waits with no timer; a worker it started posts, and nothing else can wake it.
TEST_F(TtyWait, PostsFromAThreadWakeTheWait) {
    Tmux t("kvwait");
    ASSERT_TRUE(Start(t, "--worker 500"));
    ASSERT_TRUE(t.WaitFor("posted 0")) << t.Screen();
    t.Keys("F2");
    EXPECT_TRUE(t.WaitFor("posted 500")) << t.Screen();
    Quit(t);
}

// The clock's timer ends the wait each second: the time shown moves on by itself.
TEST_F(TtyWait, ATimerEndsTheWaitAtItsDeadline) {
    Tmux t("kvwait");
    ASSERT_TRUE(Start(t, "--clock"));
    std::string first;
    ASSERT_TRUE(t.WaitUntil([&] { return !(first = ClockOn(t)).empty(); })) << t.Screen();
    EXPECT_TRUE(t.WaitUntil([&] {
        const std::string now = ClockOn(t);
        return !now.empty() && now != first;
    })) << t.Screen();
    Quit(t);
}

}  // namespace

}  // namespace kalviron
