// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/controls/controls_fixture.h"
#include "kalviron/framework/controls/stream_types.h"
#include "kalviron/framework/controls/t_scroll_bar.h"
#include "kalviron/framework/streams/t_memory_stream.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/views/t_group.h"

namespace kalviron {

namespace {

// Tests the scroll bar's value, drawing, mouse and key handling, and its storage in a stream. The
// fixture tests queue mouse events and Check steps in the order they should happen, and Run then
// plays them, so a check sees the state left by the events queued before it. A BroadcastProbe
// beside the bar counts the messages sent for it, which tells a click from a real change of value.
// The other tests use a bar directly, without an application.
class ScrollBarTest : public ControlsTest {
  protected:
    ScrollBarTest() { probe = Add(std::make_unique<BroadcastProbe>()); }

    // Reads the bar from the screen, a vertical one cell by cell from the top and a horizontal one
    // as a single row, so changes must have been flushed before the call.
    std::string Shown(const TScrollBar* b) const {
        std::string s;
        const TPoint size = b->Size;
        if (b->Vertical()) {
            for (int y = 0; y < size.y; ++y) s += Text(b, 0, y, 1);
        } else {
            s = Text(b, 0, 0, size.x);
        }
        return s;
    }

    // Not owned: it points at the view handed over to Add.
    BroadcastProbe* probe = nullptr;
};

TEST(ScrollBarParams, ValueIsKeptWithinTheRange) {
    TScrollBar b(TRect(0, 0, 1, 10));
    EXPECT_TRUE(b.Vertical());
    EXPECT_EQ(b.Options & ofSelectable, 0);
    b.SetParams(50, 0, 20, 5, 1);
    EXPECT_EQ(b.Value, 20);
    b.SetParams(-3, 0, 20, 5, 1);
    EXPECT_EQ(b.Value, 0);
    b.SetParams(7, 10, 4, 5, 1);  // a maximum below the minimum becomes the minimum
    EXPECT_EQ(b.Min, 10);
    EXPECT_EQ(b.Max, 10);
    EXPECT_EQ(b.Value, 10);
    b.SetRange(0, 100);
    b.SetValue(42);
    // Setting the steps or the range leaves a value that still fits alone, so 42 stays.
    b.SetStep(9, 2);
    EXPECT_EQ(b.Value, 42);
    EXPECT_EQ(b.PgStep, 9);
    EXPECT_EQ(b.ArStep, 2);
    EXPECT_FALSE(TScrollBar(TRect(0, 0, 10, 1)).Vertical());
}

TEST_F(ScrollBarTest, BroadcastsChangesToItsOwnerOnlyWhenTheValueChanges) {
    auto* b = Add(std::make_unique<TScrollBar>(TRect(50, 1, 51, 11)));
    b->SetParams(0, 0, 20, 5, 1);
    EXPECT_EQ(probe->Count(cmScrollBarChanged, b), 0);
    b->SetValue(3);
    b->SetValue(3);
    // 3 still fits in 0 to 30, so nothing is sent; the range of 0 to 2 further down forces it to
    // 2, and that counts as a change.
    b->SetRange(0, 30);  // the range alone: no change of value
    EXPECT_EQ(probe->Count(cmScrollBarChanged, b), 1);
    b->SetRange(0, 2);  // the value is pulled in
    EXPECT_EQ(b->Value, 2);
    EXPECT_EQ(probe->Count(cmScrollBarChanged, b), 2);
}

// The thumb moves between the arrows, on cells 1 to 5 of the vertical bar and 1 to 8 of the
// horizontal one, and its place is rounded to the nearest cell. At 50 of 100 that is 1 + 2 = 3 on
// the first, and 1 + 3.5, rounded up to 5, on the second.
TEST_F(ScrollBarTest, ThumbShowsTheValue) {
    auto* v = Add(std::make_unique<TScrollBar>(TRect(50, 1, 51, 8)));   // 7 cells
    auto* h = Add(std::make_unique<TScrollBar>(TRect(2, 15, 12, 16)));  // 10 cells
    struct Case {
        int value;
        const char* vertical;
        const char* horizontal;
    } cases[] = {
        {0, "▲■▒▒▒▒▼", "◄■▒▒▒▒▒▒▒►"},
        {50, "▲▒▒■▒▒▼", "◄▒▒▒▒■▒▒▒►"},
        {100, "▲▒▒▒▒■▼", "◄▒▒▒▒▒▒▒■►"},
    };
    for (const Case& c : cases) {
        Check([&, c] {
            SCOPED_TRACE(c.value);
            v->SetParams(c.value, 0, 100, 10, 1);
            h->SetParams(c.value, 0, 100, 10, 1);
            app->FlushScreen();
            EXPECT_EQ(Shown(v), c.vertical);
            EXPECT_EQ(Shown(h), c.horizontal);
        });
    }
    Check([&] {
        v->SetParams(0, 0, 0, 1, 1);  // nothing to scroll: no thumb
        app->FlushScreen();
        EXPECT_EQ(Shown(v), "▲▓▓▓▓▓▼");
        EXPECT_EQ(Attr(v, 0, 0), DialogAttr(5));
        EXPECT_EQ(Attr(v, 0, 2), DialogAttr(4));
    });
    Run();
    EXPECT_TRUE(app->Probes.empty());
}

struct ClickCase {
    const char* name;
    int y;      // the cell clicked, on a 7-cell vertical bar at value 50 of 0..100
    int autos;  // auto-repeats while held
    int value;
    // Expected change broadcasts; 0 also makes the case start at the minimum instead of at 50.
    int changes;
};

// The press and each repeat count as one step, so the arrow held for 3 repeats moves 4, from 50 to
// 54. Paging goes 60, 70, 80, 90; at 90 the thumb is at 1 + 3.6, rounded to cell 5 under the
// mouse, and the other 6 steps change nothing.
TEST_F(ScrollBarTest, ClicksStepAndRepeatWhileHeld) {
    auto* b = Add(std::make_unique<TScrollBar>(TRect(50, 1, 51, 8)));
    const ClickCase cases[] = {
        {"up arrow", 0, 0, 49, 1},
        {"down arrow", 6, 0, 51, 1},
        {"page above the thumb", 1, 0, 40, 1},
        {"page below the thumb", 5, 0, 60, 1},
        {"down arrow held", 6, 3, 54, 4},
        // The thumb moves down to the mouse (cell 5 at 90) and the paging stops there.
        {"page below held stops under the mouse", 5, 9, 90, 4},
        {"up arrow at the minimum changes nothing", 0, 2, 0, 0},
    };
    for (const ClickCase& c : cases) {
        Check([&, c] {
            b->SetParams(c.changes == 0 ? 0 : 50, 0, 100, 10, 1);
            // Cleared after SetParams, because putting the value back may itself send a change.
            probe->seen.clear();
        });
        Mouse(evMouseDown, b, 0, c.y);
        for (int i = 0; i < c.autos; ++i) Mouse(evMouseAuto, b, 0, c.y);
        Mouse(evMouseUp, b, 0, c.y);
        Check([&, c] {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(b->Value, c.value);
            // Sent once for the whole press, however many repeats follow.
            EXPECT_EQ(probe->Count(cmScrollBarClicked, b), 1);
            EXPECT_EQ(probe->Count(cmScrollBarChanged, b), c.changes);
        });
    }
    Run();
    EXPECT_TRUE(app->Probes.empty());
}

TEST_F(ScrollBarTest, ThumbDraggingSetsTheValue) {
    auto* b = Add(std::make_unique<TScrollBar>(TRect(50, 1, 51, 8)));
    b->SetParams(0, 0, 100, 10, 1);
    Mouse(evMouseDown, b, 0, 1);
    Mouse(evMouseMove, b, 0, 3);
    Mouse(evMouseUp, b, 0, 3);
    // Cell 3 is 2 of the 4 steps between cells 1 and 5, hence 50.
    Check([&] { EXPECT_EQ(b->Value, 50); });
    // Dragged past the end, the thumb stops at the last cell.
    Mouse(evMouseDown, b, 0, 3);
    Mouse(evMouseMove, b, 0, 7);
    Mouse(evMouseUp, b, 0, 7);
    Check([&] { EXPECT_EQ(b->Value, 100); });
    // Dragged far away, it goes back where it was.
    Mouse(evMouseDown, b, 0, 5);
    // Row 2 alone would mean 25, but 20 columns off the bar the drag no longer counts and the
    // value from before it returns.
    Mouse(evMouseMove, b, 20, 2);
    Mouse(evMouseUp, b, 20, 2);
    Run();
    EXPECT_EQ(b->Value, 100);
    EXPECT_EQ(Shown(b), "▲▒▒▒▒■▼");
}

struct KeyCase {
    std::uint16_t vertical;
    std::uint16_t horizontal;
    int value;  // from 50 of 0..100, page step 10, arrow step 1
};

TEST(ScrollBarKeys, EachOrientationHasItsKeys) {
    const KeyCase cases[] = {
        {kbUp, kbLeft, 49},        {kbDown, kbRight, 51},   {kbPgUp, kbCtrlLeft, 40},
        {kbPgDn, kbCtrlRight, 60}, {kbCtrlPgUp, kbHome, 0}, {kbCtrlPgDn, kbEnd, 100},
    };
    // A plain group is enough as owner: the bar's broadcasts reach the probe through it, and
    // events go straight to HandleEvent.
    TGroup owner(TRect(0, 0, 40, 20));
    auto* probe = owner.Insert(std::make_unique<BroadcastProbe>());
    auto* v = owner.Insert(std::make_unique<TScrollBar>(TRect(30, 0, 31, 10)));
    auto* h = owner.Insert(std::make_unique<TScrollBar>(TRect(0, 15, 20, 16)));
    for (const KeyCase& c : cases) {
        for (TScrollBar* bar : {v, h}) {
            SCOPED_TRACE(std::to_string(c.vertical) + (bar == v ? " vertical" : " horizontal"));
            bar->SetParams(50, 0, 100, 10, 1);
            probe->seen.clear();
            TEvent own = TEvent::Key(bar == v ? c.vertical : c.horizontal);
            bar->HandleEvent(own);
            // A key that was used is cleared, so no other view acts on it; one that was not stays
            // evKeyDown for others to handle.
            EXPECT_EQ(own.What, evNothing);
            EXPECT_EQ(bar->Value, c.value);
            EXPECT_EQ(probe->Count(cmScrollBarClicked, bar), 1);
            EXPECT_EQ(probe->Count(cmScrollBarChanged, bar), 1);
            // The other orientation's key is not this bar's (Up, Down and PgUp, PgDn of a
            // horizontal bar; Left, Right, Home, End of a vertical one).
            TEvent other = TEvent::Key(bar == v ? c.horizontal : c.vertical);
            bar->HandleEvent(other);
            EXPECT_EQ(other.What, evKeyDown);
            EXPECT_EQ(bar->Value, c.value);
            EXPECT_EQ(probe->Count(cmScrollBarClicked, bar), 1);
        }
    }
    // Steps from a stream may be huge: the value stops at the end of int, not past it.
    h->SetParams(0x7FFFFFF0, 0, 0x7FFFFFFF, 0x7FFFFFFF, 1);
    TEvent page = TEvent::Key(kbCtrlRight);
    h->HandleEvent(page);
    // Wrapped to 32 bits the sum would be -17, and the bar would jump to its minimum instead.
    EXPECT_EQ(h->Value, 0x7FFFFFFF);
    // A hidden bar takes no keys.
    h->Hide();
    TEvent hidden = TEvent::Key(kbHome);
    h->HandleEvent(hidden);
    EXPECT_EQ(hidden.What, evKeyDown);
    EXPECT_EQ(h->Value, 0x7FFFFFFF);
}

TEST(ScrollBarStream, PutAndGetKeepTheNumbers) {
    // The stream can only rebuild the object as a TScrollBar once its type is registered.
    RegisterViews();
    TScrollBar b(TRect(2, 3, 20, 4));
    b.SetParams(7, -5, 40, 6, 2);
    TMemoryStream s;
    s.Put(&b);
    s.Seek(0);
    auto loaded = s.GetAs<TScrollBar>();
    ASSERT_EQ(s.Status, stOk);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Value, 7);
    EXPECT_EQ(loaded->Min, -5);
    EXPECT_EQ(loaded->Max, 40);
    EXPECT_EQ(loaded->PgStep, 6);
    EXPECT_EQ(loaded->ArStep, 2);
    EXPECT_EQ(loaded->Chars, b.Chars);
    EXPECT_FALSE(loaded->Vertical());

    // Numbers that do not fit together are made to.
    TMemoryStream raw;
    // Writes only the TView part, so that the scroll bar's own fields can follow by hand, in the
    // order its stream constructor reads them.
    TScrollBar(TRect(0, 0, 1, 5)).TView::Store(raw);
    raw.WriteI32(500);  // Value
    raw.WriteI32(10);   // Min
    raw.WriteI32(3);    // Max below Min
    raw.WriteI32(-7);   // PgStep
    raw.WriteI32(1 << 30);
    for (int i = 0; i < 5; ++i) raw.WriteU8(0xB0);
    raw.Seek(0);
    TScrollBar odd(raw);
    EXPECT_EQ(odd.Min, 10);
    EXPECT_EQ(odd.Max, 10);
    EXPECT_EQ(odd.Value, 10);
    // Steps are kept within 0 to 0xFFFF: -7 becomes 0 and 1 << 30 becomes 0xFFFF.
    EXPECT_EQ(odd.PgStep, 0);
    EXPECT_EQ(odd.ArStep, 0xFFFF);
}

}  // namespace

}  // namespace kalviron
