// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>

#include "kalviron/framework/controls/t_scroll_bar.h"
#include "kalviron/framework/editor/t_scroller.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_window.h"
#include "support/test_application.h"

namespace kalviron {

namespace {

// A plain scroller of 20x8 over an area of 100x50 in a window with both bars.
class ScrollerTest : public ::testing::Test {
  protected:
    // The window is 22x10, so its frame leaves (1, 1) to (21, 9) for the scroller: 20 columns by 8
    // rows. The bars lie on the bottom and right frame edges. The window takes ownership of all
    // three views; the members only point at them.
    ScrollerTest() {
        run.Start();
        auto* window = DeskTop->Insert(std::make_unique<TWindow>(TRect(0, 0, 22, 10), "s", 1));
        h = window->Insert(std::make_unique<TScrollBar>(TRect(1, 9, 21, 10)));
        v = window->Insert(std::make_unique<TScrollBar>(TRect(21, 1, 22, 9)));
        scroller = window->Insert(std::make_unique<TScroller>(TRect(1, 1, 21, 9), h, v));
        // The farthest scroll is the limit less the view's size: 100 - 20 = 80 across and 50 - 8 =
        // 42 down.
        scroller->SetLimit(100, 50);
    }
    void Key(std::uint16_t key) {
        run.terminal.PushKey(key);
        run.app->Run();
    }

    test_support::ScriptedRun<test_support::TProbedApplication> run;
    TScrollBar* h = nullptr;
    TScrollBar* v = nullptr;
    TScroller* scroller = nullptr;
};

// The steps build on each other: each expected delta starts from where the key before left the
// view, so their order matters.
TEST_F(ScrollerTest, KeysScrollWithinTheLimit) {
    const struct {
        std::uint16_t key;
        TPoint delta;
    } steps[] = {
        {kbDown, {0, 1}},     {kbPgDn, {0, 8}},  {kbCtrlPgDn, {0, 42}}, {kbDown, {0, 42}},
        {kbRight, {1, 42}},   {kbEnd, {80, 42}}, {kbRight, {80, 42}},   {kbHome, {0, 42}},
        {kbCtrlPgUp, {0, 0}}, {kbUp, {0, 0}},
    };
    for (const auto& s : steps) {
        Key(s.key);
        EXPECT_EQ(scroller->Delta, s.delta) << s.key;
        EXPECT_EQ(h->Value, s.delta.x);
        EXPECT_EQ(v->Value, s.delta.y);
    }
    EXPECT_EQ(v->Max, 42);
    EXPECT_EQ(h->Max, 80);
}

TEST_F(ScrollerTest, BarsWheelAndASmallerLimitMoveTheView) {
    // No event loop runs here: setting the bar's value moves the scroller at once.
    v->SetValue(30);
    EXPECT_EQ(scroller->Delta.y, 30);
    run.terminal.PushMouse(evMouseWheel, scroller->MakeGlobal({3, 3}), mbWheelDown);
    run.app->Run();
    EXPECT_EQ(scroller->Delta.y, 30 + TScroller::kWheelLines);
    run.terminal.PushMouse(evMouseWheel, scroller->MakeGlobal({3, 3}), mbWheelUp);
    run.app->Run();
    EXPECT_EQ(scroller->Delta.y, 30);
    // The 12 rows leave 12 - 8 = 4 to scroll, so y falls from 30 to 4. Ten columns fit into 20, so
    // x stays 0.
    scroller->SetLimit(10, 12);
    EXPECT_EQ(scroller->Delta, (TPoint{0, 4}));
    EXPECT_EQ(v->Value, 4);
}

}  // namespace

}  // namespace kalviron
