// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/tty/mouse_tracker.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace kalviron {

namespace {

using Action = TMouseReport::Action;
using namespace std::chrono_literals;

// Builds a report as the decoder would deliver it. The button is the one pressed or released, or
// for a motion the one held, and 0 where the report names none.
TMouseReport R(Action kind, std::uint8_t button, int x, int y, std::uint8_t shift = 0) {
    TMouseReport r;
    r.Kind = kind;
    r.Button = button;
    r.Where = {x, y};
    r.ShiftState = shift;
    return r;
}

// Each event as "what@x,y/buttons" with "+double" and "^shift" where set.
std::string Text(std::deque<TEvent>& events) {
    std::string s;
    for (const TEvent& e : events) {
        if (!s.empty()) s += ' ';
        switch (e.What) {
            case evMouseDown:
                s += "down";
                break;
            case evMouseUp:
                s += "up";
                break;
            case evMouseMove:
                s += "move";
                break;
            case evMouseAuto:
                s += "auto";
                break;
            case evMouseWheel:
                s += "wheel";
                break;
            default:
                // An event type not listed still shows up, so one that should not be there fails
                // the comparison.
                s += "?";
                break;
        }
        // Buttons is a set of bits, so left (1) and right (2) held together read as 3.
        s += "@" + std::to_string(e.Mouse.Where.x) + "," + std::to_string(e.Mouse.Where.y) + "/" +
             std::to_string(e.Mouse.Buttons);
        if (e.Mouse.Double) s += "+double";
        if (e.Mouse.ShiftState != 0) s += "^" + std::to_string(e.Mouse.ShiftState);
    }
    // The list is emptied here so that the next check sees just the events since this one. That is
    // why it is taken by a non-const reference.
    events.clear();
    return s;
}

class TermMouseTracker : public ::testing::Test {
  protected:
    // Feeds the tracker a report at a chosen time after t0 on a screen of 80 by 25. Time is passed
    // in, so no test has to wait.
    void Report(const TMouseReport& r, std::chrono::milliseconds at) {
        tracker.Report(r, {80, 25}, t0 + at, events);
    }
    MouseTracker tracker;
    std::deque<TEvent> events;
    const MouseTracker::Clock::time_point t0 = MouseTracker::Clock::now();
};

TEST_F(TermMouseTracker, PressDragRelease) {
    Report(R(Action::Press, mbLeftButton, 10, 5), 0ms);
    Report(R(Action::Motion, mbLeftButton, 11, 5), 10ms);
    // With the left button still held, the press reads 1 + 2 = 3. The two releases below read 1
    // and 2, the button let go and not what remains.
    Report(R(Action::Press, mbRightButton, 11, 5), 20ms);
    Report(R(Action::Release, mbLeftButton, 12, 6), 30ms);
    Report(R(Action::Release, mbRightButton, 12, 6), 40ms);
    EXPECT_EQ(Text(events), "down@10,5/1 move@11,5/1 down@11,5/3 up@12,6/1 up@12,6/2")
        << "a press shows every button held; a release names the one released";
    Report(R(Action::Motion, 0, 20, 20), 50ms);
    EXPECT_EQ(Text(events), "") << "moving with nothing held is not reported";
}

TEST_F(TermMouseTracker, ReleasesThatDoNotSayWhichAndLostReleases) {
    Report(R(Action::Press, mbLeftButton, 1, 1), 0ms);
    // Button 0 on a release means that the terminal did not say which. The tracker fills in the
    // held one, so the event has /1.
    Report(R(Action::Release, 0, 1, 1), 10ms);
    EXPECT_EQ(Text(events), "down@1,1/1 up@1,1/1") << "the older form: whatever was held";
    Report(R(Action::Release, 0, 1, 1), 20ms);
    EXPECT_EQ(Text(events), "") << "nothing held: nothing released";

    Report(R(Action::Press, mbLeftButton, 5, 5), 1000ms);
    // A motion that names no button while one is held shows that its release was lost. It becomes
    // the missing "up", and the next motion finds nothing held and gives nothing.
    Report(R(Action::Motion, 0, 6, 5), 1010ms);  // released outside the window
    Report(R(Action::Motion, 0, 7, 5), 1020ms);
    EXPECT_EQ(Text(events), "down@5,5/1 up@6,5/1");
    EXPECT_FALSE(tracker.RepeatAt().has_value());
}

TEST_F(TermMouseTracker, DoubleClicks) {
    struct Case {
        const char* Name;
        int SecondX;
        std::uint8_t SecondButton;
        // Counted from the first press at t0, not from its release at 50ms.
        std::chrono::milliseconds SecondAt;
        bool Double;
    };
    // The limit itself still counts: 400ms is a double click and 401ms is not. Cell and button
    // must both match the first press.
    const Case cases[] = {
        {"same cell, quick", 3, mbLeftButton, 300ms, true},
        {"at the limit", 3, mbLeftButton, 400ms, true},
        {"too late", 3, mbLeftButton, 401ms, false},
        {"another cell", 4, mbLeftButton, 100ms, false},
        {"another button", 3, mbRightButton, 100ms, false},
    };
    for (const Case& c : cases) {
        // A new tracker per case, or the clicks of the case before could pair with these.
        MouseTracker t;
        std::deque<TEvent> out;
        t.Report(R(Action::Press, mbLeftButton, 3, 3), {80, 25}, t0, out);
        t.Report(R(Action::Release, mbLeftButton, 3, 3), {80, 25}, t0 + 50ms, out);
        t.Report(R(Action::Press, c.SecondButton, c.SecondX, 3), {80, 25}, t0 + c.SecondAt, out);
        ASSERT_EQ(out.size(), 3u) << c.Name;
        EXPECT_FALSE(out[0].Mouse.Double) << c.Name;
        EXPECT_EQ(out[2].Mouse.Double, c.Double) << c.Name;
    }
    Report(R(Action::Press, mbLeftButton, 3, 3), 0ms);
    Report(R(Action::Release, mbLeftButton, 3, 3), 10ms);
    Report(R(Action::Press, mbLeftButton, 3, 3), 20ms);
    Report(R(Action::Release, mbLeftButton, 3, 3), 30ms);
    // The second press at 20ms has used up the first, so this one starts a new pair although it is
    // just as quick.
    Report(R(Action::Press, mbLeftButton, 3, 3), 40ms);
    EXPECT_EQ(Text(events), "down@3,3/1 up@3,3/1 down@3,3/1+double up@3,3/1 down@3,3/1")
        << "a third click is not another double click";
}

TEST_F(TermMouseTracker, AutoRepeatWhileAButtonIsHeld) {
    EXPECT_FALSE(tracker.RepeatAt().has_value()) << "no time-out while nothing is held";
    Report(R(Action::Press, mbLeftButton, 2, 2, kbShift), 0ms);
    // Called for its clearing alone, to drop the "down" event.
    Text(events);
    ASSERT_TRUE(tracker.RepeatAt().has_value());
    EXPECT_EQ(*tracker.RepeatAt(), t0 + MouseTracker::FirstRepeat);
    // One millisecond before the first repeat is due. Together with the tick at 400ms this fixes
    // FirstRepeat at 400ms.
    tracker.Tick(t0 + 399ms, events);
    EXPECT_EQ(Text(events), "") << "not yet";
    tracker.Tick(t0 + 400ms, events);
    EXPECT_EQ(Text(events), "auto@2,2/1^3");
    // After a repeat the next one is due Repeat later, a different interval from the first. The
    // repeat seen at 450ms below needs it to be at most 50ms.
    EXPECT_EQ(*tracker.RepeatAt(), t0 + 400ms + MouseTracker::Repeat);
    // The motion updates what later repeats report, both place and shift state: it carries no
    // Shift, so the next "auto" has no "^3".
    Report(R(Action::Motion, mbLeftButton, 6, 2), 420ms);
    tracker.Tick(t0 + 450ms, events);
    EXPECT_EQ(Text(events), "move@6,2/1 auto@6,2/1") << "at the mouse's latest place";
    Report(R(Action::Release, mbLeftButton, 6, 2), 460ms);
    EXPECT_FALSE(tracker.RepeatAt().has_value());
    tracker.Tick(t0 + 2000ms, events);
    EXPECT_EQ(Text(events), "up@6,2/1");
}

// A key ends a press whose release never came: the repeats stop (an idle program makes no
// wake-ups) and moving is no drag; the next press starts afresh.
TEST_F(TermMouseTracker, AKeyEndsAHeldButton) {
    Report(R(Action::Press, mbLeftButton, 2, 2), 0ms);
    tracker.Tick(t0 + 400ms, events);
    EXPECT_EQ(Text(events), "down@2,2/1 auto@2,2/1");
    // Forgets the held button without sending an "up", as the empty text below shows.
    tracker.KeyPressed();
    EXPECT_FALSE(tracker.RepeatAt().has_value());
    tracker.Tick(t0 + 2000ms, events);
    Report(R(Action::Motion, mbLeftButton, 3, 2), 2010ms);
    EXPECT_EQ(Text(events), "");
    // The state reads 2 and not 3, which it would be if the left button were still remembered.
    Report(R(Action::Press, mbRightButton, 4, 4), 3000ms);
    EXPECT_EQ(Text(events), "down@4,4/2") << "the left button no longer counts as held";
    ASSERT_TRUE(tracker.RepeatAt().has_value());
}

// Wheel turns use the same Buttons field, 8 for up and 16 for down, but are never held, so no
// repeat gets scheduled.
TEST_F(TermMouseTracker, WheelTurnsAreEventsAndPositionsStayOnTheScreen) {
    Report(R(Action::WheelUp, 0, 5, 5), 0ms);
    Report(R(Action::WheelDown, 0, 5, 5), 10ms);
    EXPECT_EQ(Text(events), "wheel@5,5/8 wheel@5,5/16");
    EXPECT_FALSE(tracker.RepeatAt().has_value()) << "a wheel holds no button";
    // Positions are clamped to the 80 by 25 screen: 300,100 becomes 79,24 and -4,-1 becomes 0,0.
    Report(R(Action::Press, mbLeftButton, 300, 100), 20ms);
    Report(R(Action::Motion, mbLeftButton, -4, -1), 30ms);
    EXPECT_EQ(Text(events), "down@79,24/1 move@0,0/1");
}

}  // namespace

}  // namespace kalviron
