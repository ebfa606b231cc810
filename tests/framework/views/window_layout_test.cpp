// SPDX-License-Identifier: MIT
// Windows following the terminal's size, and the desktop arranging them: tile, cascade, F6.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_menu_bar.h"
#include "kalviron/framework/views/t_status_line.h"
#include "kalviron/framework/views/t_window.h"
#include "support/window_desk.h"

namespace kalviron {

using namespace test_support;

namespace {

// Labels the size in a failure trace, such as "100x30", so that a failing pass of a loop can be
// told from the others.
std::string Name(TPoint size) {
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

// One window of each way of following the desktop, the proportional one in front.
struct Desk4 {
    // Zoomed and Scaled are opened with the same default grow mode and differ in their bounds:
    // Zoomed covers the whole 80 by 23 desktop of the 80 by 25 screen, Scaled only its middle.
    explicit Desk4(WindowDesk& d)
        : fixed(d.Open(TRect(50, 12, 78, 20), "Fixed", 1, kEveryWindowFlag, 0)),
          stretched(
              d.Open(TRect(2, 2, 40, 12), "Stretched", 2, kEveryWindowFlag, gfGrowHiX | gfGrowHiY)),
          zoomed(d.Open(TRect(0, 0, 80, 23), "Zoomed", 3)),
          scaled(d.Open(TRect(20, 4, 60, 16), "Scaled", 4)) {}
    // C++ initialises members in the order they are declared, so this order is also the order the
    // windows are opened in. Moving a field would change which window lies in front.
    TWindow* fixed;
    TWindow* stretched;
    TWindow* zoomed;
    TWindow* scaled;
};

TEST(WindowResizeTest, EveryWindowFollowsByItsGrowModeAndNothingOfTheOldScreenStays) {
    for (TPoint size : {TPoint{100, 30}, TPoint{60, 20}, TPoint{40, 12}, TPoint{20, 8}}) {
        SCOPED_TRACE(Name(size));
        // A new desk for each size, so that each resize starts from 80 by 25 and no rounding
        // carries over from the size before.
        WindowDesk desk;
        Desk4 w(desk);
        desk.Resize(size);
        desk.Run();
        const TRect desktop = DeskTop->GetExtent();
        // GetBounds counts in screen rows, with the menu bar above and the status line below. The
        // windows' bounds are compared with the extent instead, which at 100 by 30 is 0, 0 to 100,
        // 28.
        EXPECT_EQ(DeskTop->GetBounds(), TRect(0, 1, size.x, size.y - 1));
        EXPECT_EQ(StatusLine->GetBounds(), TRect(0, size.y - 1, size.x, size.y));
        EXPECT_EQ(MenuBar->GetBounds(), TRect(0, 0, size.x, 1));
        EXPECT_EQ(w.zoomed->GetBounds(), desktop);
        EXPECT_EQ(w.stretched->GetBounds().a, (TPoint{2, 2}));
        // Only 100 by 30 gets in here. The bottom right corner moves by as much as the terminal
        // grew, 20 columns and 5 rows, from 40, 12 to 60, 17, while the top left stays at 2, 2.
        if (size.y > 20) {  // below, its minimum size holds it
            EXPECT_EQ(w.stretched->GetBounds().b, (TPoint{size.x - 40, size.y - 13}));
        }
        // Both edges keep their share of the width, give or take a column for rounding: at 60
        // columns, 20 and 60 become 15 and 45.
        if (size.x >= 40) {  // below, its minimum size holds it
            const TRect scaled = w.scaled->GetBounds();
            EXPECT_NEAR(scaled.a.x, 20 * size.x / 80, 1);
            EXPECT_NEAR(scaled.b.x, 60 * size.x / 80, 1);
        }
        // Each shows at least part of its top line on the desktop.
        for (const TWindow* v : {w.fixed, w.stretched, w.zoomed, w.scaled}) {
            const TRect b = v->GetBounds();
            EXPECT_TRUE(b.a.y >= 0 && b.a.y < desktop.b.y) << v->GetTitle(20);
            // The columns of the window that lie within the desktop. A desktop narrower than
            // MinShownColumns cannot show that many, so there its full width is asked for.
            EXPECT_GE(std::min(b.b.x, desktop.b.x) - std::max(b.a.x, 0),
                      std::min(TWindow::MinShownColumns, desktop.b.x))
                << v->GetTitle(20);
        }
        ExpectLikeAFreshDraw(desk);
    }
}

TEST(WindowResizeTest, ShrinkingPullsWindowsBackAndGrowingAgainPutsThemWhereTheyWere) {
    struct Case {
        TRect Bounds;  // on the 80 by 25 screen's desktop
        TPoint Size;   // the terminal, shrunk
        TRect Pulled;
    };
    // A pull moves a window without resizing it. In the first case the left edge goes to 40 - 8 =
    // 32 and the width stays 18. In the third, the 20 by 6 terminal has a 20 by 4 desktop, so the
    // corner goes to 20 - 8 = 12 and to the last row, 3.
    const Case cases[] = {
        // Off the right: eight columns of its top line stay.
        {{60, 12, 78, 20}, {40, 25}, {32, 12, 50, 20}},
        // Off the bottom: its top line on the last row of the desktop.
        {{10, 15, 40, 21}, {80, 12}, {10, 9, 40, 15}},
        // Both at once, on a desktop narrower than the window.
        {{50, 16, 78, 22}, {20, 6}, {12, 3, 40, 9}},
        // Still reachable: it stays.
        {{30, 5, 60, 15}, {40, 12}, {30, 5, 60, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.Size));
        WindowDesk desk;
        // With a grow mode of 0 the window does not follow the desktop's size, so any change in
        // its bounds comes from the pull.
        TWindow* w = desk.Open(c.Bounds, "Dialog-like", 1, kEveryWindowFlag, 0);
        desk.Resize(c.Size);
        desk.Run();
        EXPECT_EQ(w->GetBounds(), c.Pulled);
        desk.Resize({80, 25});
        desk.Run();
        EXPECT_EQ(w->GetBounds(), c.Bounds);
    }
}

TEST(WindowResizeTest, AWindowMovedWhileShrunkStaysWhereItWasPut) {
    WindowDesk desk;
    TWindow* w = desk.Open(TRect(60, 12, 78, 20), "Moved", 1, kEveryWindowFlag, 0);
    // The shrink pulls the window to column 32, and the keys then move it one to the left, to 31.
    // That move replaces the remembered place: growing back must leave it at 31 and not return it
    // to 60.
    desk.Resize({40, 25});
    desk.Key(kbCtrlF5);
    desk.Key(kbLeft);
    desk.Key(kbEnter);
    desk.Resize({80, 25});
    desk.Run();
    EXPECT_EQ(w->GetBounds(), TRect(31, 12, 49, 20));
}

TEST(WindowResizeTest, AZoomedWindowStaysZoomedThroughTinyTerminals) {
    WindowDesk desk;
    TWindow* w = desk.Open(TRect(5, 5, 40, 15), "Notes", 1);
    desk.Key(kbF5);
    // At 1 by 1 the menu bar and the status line leave no row for the desktop. The zoomed window
    // must still fill the 100 by 28 desktop that comes after.
    for (TPoint size : {TPoint{10, 4}, TPoint{1, 1}, TPoint{100, 30}}) desk.Resize(size);
    desk.Run();
    EXPECT_EQ(w->GetBounds(), TRect(0, 0, 100, 28));
    // The bounds kept for leaving the zoom are not scaled by the resizes in between: they come
    // back exactly, though the desktop is now 100 columns wide.
    desk.Key(kbF5);  // back to where it was before the zoom
    desk.Run();
    EXPECT_EQ(w->GetBounds(), TRect(5, 5, 40, 15));
    ExpectLikeAFreshDraw(desk);
}

// Front to back, as the desktop holds them after a tile.
std::vector<TRect> FrontToBack() {
    std::vector<TRect> rects;
    const auto& views = DeskTop->Subviews();
    // Subviews runs from back to front, hence the reverse walk. The cast leaves out views that are
    // not windows.
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        if (dynamic_cast<const TWindow*>(*it) != nullptr) rects.push_back((*it)->GetBounds());
    }
    return rects;
}

struct ArrangeCase {
    TPoint Size;
    std::vector<TRect> Tiled;     // front to back
    std::vector<TRect> Cascaded;  // front to back
};

TEST(ArrangeTest, TileAndCascadeFillTheDesktop) {
    // Tiling fills column by column, with the spare row going to the lower tile: 23 rows split
    // into 11 and 12. In a cascade the rearmost window fills the desktop and each one nearer the
    // front starts a column and a row further in, all sharing the bottom right corner.
    const ArrangeCase cases[] = {
        {{80, 25}, {{0, 0, 80, 23}}, {{0, 0, 80, 23}}},
        {{80, 25}, {{0, 0, 40, 23}, {40, 0, 80, 23}}, {{1, 1, 80, 23}, {0, 0, 80, 23}}},
        {{80, 25},
         {{0, 0, 40, 23}, {40, 0, 80, 11}, {40, 11, 80, 23}},
         {{2, 2, 80, 23}, {1, 1, 80, 23}, {0, 0, 80, 23}}},
        {{80, 25},
         {{0, 0, 40, 11}, {0, 11, 40, 23}, {40, 0, 80, 11}, {40, 11, 80, 23}},
         {{3, 3, 80, 23}, {2, 2, 80, 23}, {1, 1, 80, 23}, {0, 0, 80, 23}}},
        {{100, 30}, {{0, 0, 100, 28}}, {{0, 0, 100, 28}}},
        {{100, 30}, {{0, 0, 50, 28}, {50, 0, 100, 28}}, {{1, 1, 100, 28}, {0, 0, 100, 28}}},
        {{100, 30},
         {{0, 0, 50, 28}, {50, 0, 100, 14}, {50, 14, 100, 28}},
         {{2, 2, 100, 28}, {1, 1, 100, 28}, {0, 0, 100, 28}}},
        {{100, 30},
         {{0, 0, 50, 14}, {0, 14, 50, 28}, {50, 0, 100, 14}, {50, 14, 100, 28}},
         {{3, 3, 100, 28}, {2, 2, 100, 28}, {1, 1, 100, 28}, {0, 0, 100, 28}}},
    };
    for (const ArrangeCase& c : cases) {
        // The number of windows to open comes from Tiled, so Cascaded must list as many.
        const int n = static_cast<int>(c.Tiled.size());
        SCOPED_TRACE(Name(c.Size) + ", " + std::to_string(n) + " windows");
        WindowDesk desk(c.Size);
        std::vector<TWindow*> windows;
        for (int i = 0; i < n; ++i) {
            windows.push_back(desk.Open(TRect(3 * i, 2 * i, 3 * i + 20, 2 * i + 8),
                                        "W" + std::to_string(i + 1),
                                        static_cast<std::int16_t>(i + 1)));
        }
        // A dialog stays out of it.
        auto* dialog = desk.Open(TRect(10, 10, 30, 16), "Dialog", 0);
        dialog->Options &= static_cast<std::uint16_t>(~ofTileable);
        // The dialog was opened last and would be in front. Selecting the last numbered window
        // puts the dialog second, which is where the erase calls below expect it.
        windows.back()->Select();
        desk.term.PushEvent(TEvent::Command(cmTile));
        desk.Run();
        EXPECT_EQ(FrontToBack().size(), static_cast<std::size_t>(n + 1));
        std::vector<TRect> tiled = FrontToBack();
        tiled.erase(tiled.begin() + 1);  // the dialog, second from the front
        EXPECT_EQ(tiled, c.Tiled);
        EXPECT_EQ(dialog->GetBounds(), TRect(10, 10, 30, 16));
        // The cascade starts from the tiled bounds, so its result must not depend on where the
        // windows were opened.
        desk.term.PushEvent(TEvent::Command(cmCascade));
        desk.Run();
        std::vector<TRect> cascaded = FrontToBack();
        cascaded.erase(cascaded.begin() + 1);
        EXPECT_EQ(cascaded, c.Cascaded);
        EXPECT_EQ(desk.Front(), windows.back());
        ExpectLikeAFreshDraw(desk);
    }
}

TEST(ArrangeTest, ManyWindowsOnASmallDesktopKeepTheirMinimumSize) {
    WindowDesk desk({30, 10});
    for (int i = 0; i < 12; ++i) desk.Open(TRect(0, 0, 20, 8), "W", 0);
    desk.term.PushEvent(TEvent::Command(cmCascade));
    // Both commands run before the checks, so the bounds checked are those the tile leaves after a
    // cascade. Twelve windows cannot each have a row of their own on this 30 by 8 desktop.
    desk.term.PushEvent(TEvent::Command(cmTile));
    desk.Run();
    for (const TRect& r : FrontToBack()) {
        EXPECT_GE(r.Width(), TWindow::MinWinSize.x);
        EXPECT_GE(r.Height(), TWindow::MinWinSize.y);
        // Only the top left corner has to be on the desktop; a window held at its minimum size may
        // reach past the right or bottom edge.
        EXPECT_LT(r.a.x, 30);
        EXPECT_LT(r.a.y, 8);
    }
}

TEST(ArrangeTest, NoWindowsIsNoChange) {
    WindowDesk desk;
    const std::string before = desk.Cells();
    desk.term.PushEvent(TEvent::Command(cmTile));
    desk.term.PushEvent(TEvent::Command(cmCascade));
    desk.Run();
    EXPECT_EQ(desk.Cells(), before);
}

TEST(NextWindowTest, F6GoesRoundEveryWindowAndShiftF6RoundTheOtherWay) {
    WindowDesk desk;
    for (int i = 1; i <= 3; ++i) {
        desk.Open(TRect(5 * i, 2 * i, 5 * i + 30, 2 * i + 10), std::to_string(i),
                  static_cast<std::int16_t>(i));
    }
    std::string order;
    auto note = [&] { order += desk.Front()->GetTitle(5); };
    for (int i = 0; i < 4; ++i) {
        desk.Key(kbF6);
        // Run after each key, as the note records the window in front at that moment.
        desk.Run();
        note();
    }
    order += " ";
    for (int i = 0; i < 4; ++i) {
        desk.Key(kbShiftF6);
        desk.Run();
        note();
    }
    // Window 3 starts in front, so F6 goes to 1, 2, 3 and 1 again. Shift+F6 then goes back from 1
    // to 3, 2, 1 and 3.
    EXPECT_EQ(order, "1231 3213");
    // The current one is always in front.
    EXPECT_EQ(DeskTop->Subviews().back(), DeskTop->Current);
    ExpectLikeAFreshDraw(desk);
}

TEST(NextWindowTest, OneWindowOrNoneStaysAsItIs) {
    WindowDesk desk;
    desk.Key(kbF6);
    desk.Key(kbShiftF6);
    desk.Run();
    EXPECT_EQ(desk.Front(), nullptr);
    TWindow* only = desk.Open(TRect(5, 5, 30, 12), "Only", 1);
    desk.Key(kbF6);
    desk.Key(kbShiftF6);
    desk.Run();
    EXPECT_EQ(desk.Front(), only);
    // One view lies behind the window, at position 0, and going round must not send the window
    // beneath it.
    EXPECT_EQ(DeskTop->IndexOf(only), 1);
}

}  // namespace

}  // namespace kalviron
