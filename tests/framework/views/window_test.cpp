// SPDX-License-Identifier: MIT
// A window moved and resized by the mouse and by the keys, zoomed, and kept on the screen.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/views/t_command_set.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_program.h"
#include "kalviron/framework/views/t_window.h"
#include "support/test_views.h"
#include "support/window_desk.h"

namespace kalviron {

using namespace test_support;

namespace {

// The window of most tests: 30 by 10 at (10, 5) of the desktop, so its top line is row 6 of the
// screen, columns 10 to 39.
constexpr TRect kPlace{10, 5, 40, 15};

// Each case presses the button at From, passes through the points of To and lets go. After is in
// desktop coordinates, whose row 0 is row 1 of the screen. The window follows the distance from
// the press to the last point: taken at (20, 6) and left at (25, 9), it shifts by 5 columns and 3
// rows, from {10, 5, 40, 15} to {15, 8, 45, 18}.
TEST(WindowDragTest, TheTitleMovesItTheCornerResizesIt) {
    struct Case {
        const char* What;
        TPoint From;
        std::vector<TPoint> To;
        TRect After;
    };
    // The limits behind the numbers: a resize stops at 16 by 6 cells and at the desktop's far
    // corner (80, 23), while a move keeps 8 columns and the top line on the desktop. So the left
    // edge gets no further than 80 - 8 = 72, the right edge no further back than 8, and the top
    // stays between 0 and 22.
    const Case cases[] = {
        {"title", {20, 6}, {{22, 7}, {25, 9}}, {15, 8, 45, 18}},
        {"bottom right corner", {39, 15}, {{49, 19}}, {10, 5, 50, 19}},
        {"the cell left of the corner", {38, 15}, {{43, 16}}, {10, 5, 45, 16}},
        {"corner past the minimum size", {39, 15}, {{0, 0}}, {10, 5, 26, 11}},
        {"corner past the desktop", {39, 15}, {{120, 40}}, {10, 5, 80, 23}},
        {"title past the bottom right", {20, 6}, {{200, 100}}, {72, 22, 102, 32}},
        {"title past the top left", {20, 6}, {{-100, -100}}, {-22, 0, 8, 10}},
        {"a side: nothing", {10, 10}, {{30, 12}}, kPlace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        WindowDesk desk;
        TWindow* w = desk.Open(kPlace, "Notes", 1);
        desk.Drag(c.From, c.To);
        desk.Run();
        EXPECT_EQ(w->GetBounds(), c.After);
        EXPECT_FALSE(w->GetState(sfDragging));
        ExpectLikeAFreshDraw(desk);
    }
}

// With wfClose alone the window has neither wfMove nor wfGrow, so Ctrl+F5 must not start the mode
// either. If it did, the Right that follows would shift the window by a column and Enter would
// keep that.
TEST(WindowDragTest, WithoutTheFlagsNeitherTheTitleNorTheCornerDoesAnything) {
    WindowDesk desk;
    TWindow* w = desk.Open(kPlace, "Fixed", 1, wfClose);
    desk.Drag({20, 6}, {{25, 9}});
    desk.Drag({39, 15}, {{49, 19}});
    desk.Key(kbCtrlF5);
    desk.Key(kbRight);
    desk.Key(kbEnter);
    desk.Run();
    EXPECT_EQ(w->GetBounds(), kPlace);
}

TEST(WindowKeysTest, CtrlF5ThenArrowsMoveShiftArrowsResizeEnterKeepsEscPutsBack) {
    WindowDesk desk;
    TWindow* w = desk.Open(kPlace, "Notes", 1);
    desk.Key(kbCtrlF5);
    desk.Run();
    EXPECT_FALSE(w->GetState(sfDragging)) << "the script ran out: the mode ends with it";
    // The three Rights and two Downs take {10, 5, 40, 15} to {13, 7, 43, 17}. The shifted arrows
    // then move just the bottom right corner, by 4 columns and 1 row, to (47, 18).
    desk.Key(kbCtrlF5);
    for (int i = 0; i < 3; ++i) desk.Key(kbRight);
    for (int i = 0; i < 2; ++i) desk.Key(kbDown);
    for (int i = 0; i < 4; ++i) desk.Key(kbRight, kbShift);
    desk.Key(kbDown, kbShift);
    desk.Key(kbEnter);
    desk.Run();
    EXPECT_EQ(w->GetBounds(), TRect(13, 7, 47, 18));

    // Esc drops the move and the resize together, back to the bounds the window had when this
    // Ctrl+F5 began the mode, not to those it was opened with.
    desk.Key(kbCtrlF5);
    desk.Key(kbLeft);
    desk.Key(kbUp, kbShift);
    desk.Key(kbEsc);
    desk.Run();
    EXPECT_EQ(w->GetBounds(), TRect(13, 7, 47, 18));

    // The minimum size and the edges of the desktop hold in this mode too.
    desk.Key(kbCtrlF5);
    // Each loop has more steps than there is room for, so the limit stops it and not the count: 18
    // columns take the width from 34 to 16, 5 rows take the height from 11 to 6, and 59 moves take
    // the left edge from 13 to 72.
    for (int i = 0; i < 40; ++i) desk.Key(kbLeft, kbShift);
    for (int i = 0; i < 40; ++i) desk.Key(kbUp, kbShift);
    for (int i = 0; i < 100; ++i) desk.Key(kbRight);
    desk.Key(kbEnter);
    desk.Run();
    EXPECT_EQ(w->GetBounds(), TRect(72, 7, 88, 13));
    ExpectLikeAFreshDraw(desk);
}

// ZoomRect tells when the zoom happened. Both Rights are in it, 10 + 2 = 12, although the command
// came between them; a zoom done at once would have kept a left edge of 11.
TEST(WindowKeysTest, ACommandThatComesMeanwhileCountsOnceTheModeEnds) {
    WindowDesk desk;
    TWindow* w = desk.Open(kPlace, "Notes", 1);
    desk.Key(kbCtrlF5);
    desk.Key(kbRight);
    desk.term.PushEvent(TEvent::Command(cmZoom));  // posted by another thread, say
    desk.Key(kbRight);
    desk.Key(kbEnter);
    desk.Run();
    EXPECT_TRUE(w->Zoomed());
    EXPECT_EQ(w->ZoomRect, TRect(12, 5, 42, 15));
}

// What is not the mouse's and comes while a title is dragged (a timer, a post from another
// thread, a command) is handled, in its order, and before the key that ends the drag.
TEST(WindowDragTest, WhatComesMeanwhileCountsOnceTheDragEnds) {
    constexpr std::uint16_t cmPosted = 1000;
    constexpr std::uint16_t cmQueued = 1001;
    struct Case {
        const char* What;
        std::uint16_t EndKey;  // 0: the button is let go
        TRect After;
        std::vector<std::string> Seen;
    };
    // What the probe must log, in this order: the timer's broadcast, then cmPosted, then cmQueued.
    const std::vector<std::string> meanwhile = {"broadcast 64", "broadcast 1000", "command 1001"};
    auto with = [&](std::string last) {
        std::vector<std::string> all = meanwhile;
        all.push_back(std::move(last));
        return all;
    };
    // The last mouse position is 4 columns and 2 rows from the press, which gives {14, 7, 44, 17}.
    // A plain key ends the drag there and still reaches the probe, 'x' being 120. Esc is used up
    // by the drag, so it is not in the log and the window goes back to kPlace.
    const Case cases[] = {
        {"let go", 0, {14, 7, 44, 17}, meanwhile},
        {"a key", 'x', {14, 7, 44, 17}, with("key 120")},
        {"Esc", kbEsc, kPlace, meanwhile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        WindowDesk desk;
        TWindow* w = desk.Open(kPlace, "Notes", 1);
        std::vector<std::string> log;
        // The probe must be selectable and selected to get commands and keys, and needs
        // evBroadcast in its mask to see the timer and the post. The window owns it; the pointer
        // here is for setting it up.
        auto* probe = w->Insert(std::make_unique<TProbe>(TRect(2, 4, 6, 5), '.', &log, ""));
        probe->Options |= ofSelectable;
        probe->EventMask |= evBroadcast;
        probe->Select();
        probe->SetTimer(100);
        desk.term.PushMouse(evMouseDown, {20, 6});
        desk.term.PushMouse(evMouseMove, {22, 7});
        // The idle time is longer than the timer's 100 ms, so the timer falls due in the middle of
        // the drag.
        desk.term.PushIdle(std::chrono::milliseconds(150));
        desk.term.PushAwaitWake([] { TProgram::PostEvent(TEvent::Broadcast(cmPosted)); });
        desk.term.PushEvent(TEvent::Command(cmQueued));
        desk.term.PushMouse(evMouseMove, {24, 8});
        if (c.EndKey != 0) {
            desk.Key(c.EndKey);
        } else {
            desk.term.PushMouse(evMouseUp, {24, 8});
        }
        desk.Run();
        EXPECT_FALSE(desk.term.WakeMissed());
        EXPECT_EQ(w->GetBounds(), c.After);
        std::vector<std::string> seen;
        for (const std::string& entry : log) {
            // Other events reach the probe too, so just the entries of interest are compared.
            // "100" matches both 1000 and 1001, and substr(1) cuts the character each entry starts
            // with.
            if (entry.find("64") != std::string::npos || entry.find("100") != std::string::npos ||
                entry.find("key") != std::string::npos) {
                seen.push_back(entry.substr(1));
            }
        }
        EXPECT_EQ(seen, c.Seen);
    }
}

TEST(WindowKeysTest, OnlyMovingOrOnlyResizingArrowsDoWhatTheWindowCan) {
    struct Case {
        std::uint8_t Flags;
        TRect After;  // after Right, Shift+Down and one more arrow
    };
    // A window with one of the two abilities uses it for both kinds of arrow. With wfMove,
    // Shift+Down moves: two Rights and one Down give {12, 6, 42, 16}. With wfGrow, a plain arrow
    // resizes: one Right and two Downs bring the corner from (40, 15) to (41, 17).
    const Case cases[] = {
        {wfMove, {12, 6, 42, 16}},
        {wfGrow, {10, 5, 41, 17}},
    };
    for (const Case& c : cases) {
        WindowDesk desk;
        TWindow* w = desk.Open(kPlace, "Notes", 1, c.Flags);
        desk.Key(kbCtrlF5);
        desk.Key(kbRight);
        desk.Key(kbDown, kbShift);
        desk.Key(c.Flags == wfMove ? kbRight : kbDown);
        desk.Key(kbEnter);
        desk.Run();
        EXPECT_EQ(w->GetBounds(), c.After);
    }
}

TEST(WindowZoomTest, F5TheIconAndADoubleClickZoomAndAgainRestore) {
    // Zoom runs twice in each case, to zoom and to restore. The mouse cases need to know which,
    // because the zoomed window has its top line on row 1 and its right edge in column 79 instead
    // of row 6 and column 39.
    struct Case {
        const char* What;
        std::function<void(WindowDesk&, bool zoomed)> Zoom;
    };
    const Case cases[] = {
        {"F5", [](WindowDesk& d, bool) { d.Key(kbF5); }},
        {"cmZoom", [](WindowDesk& d, bool) { d.term.PushEvent(TEvent::Command(cmZoom)); }},
        {"icon",
         [](WindowDesk& d, bool zoomed) {
             d.term.PushMouseClick(zoomed ? TPoint{76, 1} : TPoint{36, 6});
         }},
        {"double click",
         [](WindowDesk& d, bool zoomed) {
             const TPoint title = zoomed ? TPoint{20, 1} : TPoint{20, 6};
             d.term.PushMouseClick(title);
             // The title takes a plain click first and then one marked as double, the way a real
             // double click arrives.
             d.term.PushMouseClick(title, true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        WindowDesk desk;
        TWindow* w = desk.Open(kPlace, "Notes", 1);
        desk.Cells();  // shown
        EXPECT_EQ(desk.term.Utf8Cells(35, 6, 5), "[↑]═╗");
        c.Zoom(desk, false);
        desk.Run();
        EXPECT_EQ(w->GetBounds(), TRect(0, 0, 80, 23));
        EXPECT_TRUE(w->Zoomed());
        desk.Cells();
        EXPECT_EQ(desk.term.Utf8Cells(75, 1, 5), "[↕]═╗");
        c.Zoom(desk, true);
        desk.Run();
        EXPECT_EQ(w->GetBounds(), kPlace);
        ExpectLikeAFreshDraw(desk);
    }
}

// The icon would stand in columns 35 to 37 of row 6, so the click at (36, 6) lands where it would
// be. The window behind starts at desktop row 12, hence screen row 13, and its last five columns
// are 65 to 69.
TEST(WindowZoomTest, OnlyTheActiveWindowWithTheFlagShowsTheIconAndZooms) {
    WindowDesk desk;
    desk.Open(TRect(40, 12, 70, 20), "Behind", 1);  // passive: single lines, no icons
    TWindow* w = desk.Open(kPlace, "Notes", 2, wfMove | wfClose);
    desk.Key(kbF5);
    desk.term.PushMouseClick({36, 6});
    desk.Run();
    EXPECT_EQ(w->GetBounds(), kPlace);
    desk.Cells();
    EXPECT_EQ(desk.term.Utf8Cells(35, 6, 5), "════╗");
    EXPECT_EQ(desk.term.Utf8Cells(65, 13, 5), "────┐");
}

// The probe is selectable, so it has the focus and is offered F5 before the window makes a zoom of
// it. An unchanged window shows that the key was used up there.
TEST(WindowZoomTest, AViewThatTakesTheKeyKeepsIt) {
    WindowDesk desk;
    TWindow* w = desk.Open(kPlace, "Notes", 1);
    auto probe = std::make_unique<TProbe>(TRect(1, 1, 5, 2), 'p');
    probe->Options |= ofSelectable;
    probe->TakesKey = kbF5;
    w->Insert(std::move(probe));
    desk.Key(kbF5);
    desk.Run();
    EXPECT_EQ(w->GetBounds(), kPlace);
}

TEST(WindowZoomTest, ADisabledCommandsKeyDoesNothing) {
    // The command set is shared by all views and outlives this desk, so it is saved first and put
    // back before the checks. Otherwise later tests would run with zoom and close disabled.
    const TCommandSet saved = TView::GetCommands();
    WindowDesk desk;
    TWindow* w = desk.Open(kPlace, "Notes", 1);
    TView::DisableCommands(TCommandSet{cmZoom, cmClose});
    desk.Key(kbF5);
    desk.Key(kbAltF3);
    desk.Run();
    TView::SetCommands(saved);
    EXPECT_EQ(w->GetBounds(), kPlace);
    EXPECT_EQ(desk.Front(), w);
}

TEST(WindowZoomTest, RestoringAfterAShrinkKeepsTheWindowReachable) {
    WindowDesk desk;
    TWindow* w = desk.Open(TRect(50, 12, 78, 20), "Notes", 1);
    desk.Key(kbF5);
    // A screen of 40 by 12 leaves a desktop of 40 by 10. The old place at (50, 12) lies outside
    // it, so the restored window keeps its 28 by 8 cells and is pulled in to column 40 - 8 = 32
    // and row 10 - 1 = 9.
    desk.Resize({40, 12});
    desk.Key(kbF5);
    desk.Run();
    EXPECT_EQ(w->GetBounds(), TRect(32, 9, 60, 17));
    ExpectLikeAFreshDraw(desk);
}

TEST(WindowCloseTest, AltF3ClosesTheFrontWindowOnly) {
    WindowDesk desk;
    TWindow* back = desk.Open(TRect(0, 0, 30, 10), "Back", 1);
    desk.Open(kPlace, "Front", 2);
    desk.Key(kbAltF3);
    desk.Run();
    EXPECT_EQ(desk.Front(), back);
    EXPECT_EQ(DeskTop->Subviews().size(), 2u);  // the background and the one left
    ExpectLikeAFreshDraw(desk);
}

TEST(WindowResizeWhileDraggingTest, TheDragGoesOnWithinTheNewDesktop) {
    {
        SCOPED_TRACE("mouse");
        WindowDesk desk;
        TWindow* w = desk.Open(TRect(50, 10, 78, 20), "Notes", 1);
        desk.term.PushMouse(evMouseDown, {60, 11});
        desk.term.PushMouse(evMouseMove, {62, 12});
        // The desktop shrinks from 80 by 23 to 50 by 18 and the window shrinks in proportion, from
        // 28 by 10 to 17 by 7. The next move goes far outside, so the limits of the new desktop
        // decide: column 50 - 8 = 42, row 18 - 1 = 17.
        desk.Resize({50, 20});
        desk.term.PushMouse(evMouseMove, {200, 100});
        desk.term.PushMouse(evMouseUp, {200, 100});
        desk.Run();
        EXPECT_EQ(w->GetBounds(), TRect(42, 17, 59, 24));
        EXPECT_FALSE(w->GetState(sfDragging));
        ExpectLikeAFreshDraw(desk);
    }
    {
        SCOPED_TRACE("keys");
        WindowDesk desk;
        TWindow* w = desk.Open(kPlace, "Notes", 1);
        desk.Key(kbCtrlF5);
        // On a desktop of 40 by 10 half the width would be 15 columns, so the minimum of 16 by 6
        // takes over. The 50 Rights then stop at column 32.
        desk.Resize({40, 12});
        for (int i = 0; i < 50; ++i) desk.Key(kbRight);
        desk.Key(kbEnter);
        desk.Run();
        EXPECT_EQ(w->GetBounds(), TRect(32, 2, 48, 8));
        ExpectLikeAFreshDraw(desk);
    }
    {
        SCOPED_TRACE("Esc after the shrink");
        WindowDesk desk;
        // With 0 as the last argument the window is not scaled with the desktop and stays 28 by 8.
        // Esc aims for the old place at (50, 12), which is then limited to (32, 9).
        TWindow* w = desk.Open(TRect(50, 12, 78, 20), "Notes", 1, kEveryWindowFlag, 0);
        desk.Key(kbCtrlF5);
        desk.Resize({40, 12});
        desk.Key(kbEsc);
        desk.Run();
        EXPECT_EQ(w->GetBounds(), TRect(32, 9, 60, 17)) << "back, but still reachable";
    }
}

}  // namespace

}  // namespace kalviron
