// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_program.h"
#include "support/test_views.h"

namespace kalviron {

using namespace test_support;

namespace {

// Two views on the desktop, B partly in front of A:
//   A: columns 10..29 of rows 5..9, B: columns 20..39 of rows 7..11 (screen coordinates).
struct Overlap : ::testing::Test {
    MemoryTerminal term;
    TTestApplication app{term};
    TProbe* a = DeskTop->Insert(std::make_unique<TProbe>(TRect(10, 4, 30, 9), 'A'));
    TProbe* b = DeskTop->Insert(std::make_unique<TProbe>(TRect(20, 6, 40, 11), 'B'));

    std::string Span(int y, int x0, int x1) {
        Show(app);
        return term.Utf8Cells(x0, y, x1 - x0);
    }
};

TEST_F(Overlap, TheFrontViewHidesTheOneBehindEvenWhenThatOneDrawsAgain) {
    EXPECT_EQ(Span(8, 8, 42), "░░AAAAAAAAAABBBBBBBBBBBBBBBBBBBB░░");
    a->DrawView();
    a->WriteChar(0, 3, 'z', 1, 20);  // a direct write is clipped the same way
    EXPECT_EQ(Span(8, 8, 42), "░░zzzzzzzzzzBBBBBBBBBBBBBBBBBBBB░░");
    EXPECT_EQ(Span(5, 8, 32), "░░AAAAAAAAAAAAAAAAAAAA░░");
}

TEST_F(Overlap, AShadowDarkensWhatIsBehindAndKeepsItsCharacters) {
    b->SetState(sfShadow, true);
    Show(app);
    // Right of B: two columns, from the row below its top to the row below its bottom.
    EXPECT_EQ(term.AttrAt(40, 8), 0x08);
    EXPECT_EQ(term.AttrAt(41, 12), 0x08);
    EXPECT_EQ(term.AttrAt(42, 8), 0x71);
    EXPECT_EQ(term.AttrAt(40, 7), 0x71);  // its top row casts none
    // Below B: from two columns right of its left edge.
    EXPECT_EQ(term.AttrAt(22, 12), 0x08);
    EXPECT_EQ(term.AttrAt(21, 12), 0x71);
    EXPECT_EQ(Span(12, 20, 44), Repeat("░", 24));
    // A shadow on A keeps A's characters.
    auto* c = DeskTop->Insert(std::make_unique<TProbe>(TRect(2, 2, 10, 6), 'C'));
    c->SetState(sfShadow, true);
    Show(app);
    EXPECT_EQ(term.CharAt(10, 5), 'A');
    EXPECT_EQ(term.AttrAt(10, 5), 0x08);
    EXPECT_EQ(term.AttrAt(12, 5), 0x71);  // A itself
    // The shadow goes with the view.
    c->SetState(sfShadow, false);
    Show(app);
    EXPECT_EQ(term.AttrAt(10, 5), 0x71);
}

TEST_F(Overlap, HidingMovingAndDeletingShowWhatWasBehind) {
    b->Hide();
    EXPECT_EQ(Span(8, 8, 42), "░░AAAAAAAAAAAAAAAAAAAA░░░░░░░░░░░░");
    b->Show();
    EXPECT_EQ(Span(8, 8, 42), "░░AAAAAAAAAABBBBBBBBBBBBBBBBBBBB░░");
    b->MoveTo(50, 6);
    EXPECT_EQ(Span(8, 8, 42), "░░AAAAAAAAAAAAAAAAAAAA░░░░░░░░░░░░");
    EXPECT_EQ(Span(8, 48, 72), "░░BBBBBBBBBBBBBBBBBBBB░░");
    DeskTop->MakeFront(a);
    b->MoveTo(20, 6);
    EXPECT_EQ(Span(8, 8, 42), "░░AAAAAAAAAAAAAAAAAAAABBBBBBBBBB░░");
    std::unique_ptr<TView> gone = DeskTop->Delete(a);
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->Owner, nullptr);
    EXPECT_EQ(Span(8, 8, 42), "░░░░░░░░░░░░BBBBBBBBBBBBBBBBBBBB░░");
    gone.reset();
    // A view destroyed while inserted takes itself out.
    delete b;
    EXPECT_EQ(DeskTop->Subviews().size(), 1u);  // the background
    EXPECT_EQ(Span(8, 8, 42), Repeat("░", 34));
}

// GrowTo keeps the view's top-left corner and sizes it within what its owner allows.
TEST_F(Overlap, GrowToResizesFromTheSameCornerAndShowsWhatWasBehind) {
    b->GrowTo(10, 2);
    EXPECT_EQ(b->Origin, (TPoint{20, 6}));
    EXPECT_EQ(b->Size, (TPoint{10, 2}));
    EXPECT_EQ(Span(8, 8, 42), "░░AAAAAAAAAABBBBBBBBBB░░░░░░░░░░░░");
    EXPECT_EQ(Span(9, 8, 42), "░░AAAAAAAAAAAAAAAAAAAA░░░░░░░░░░░░");
    b->GrowTo(30, 5);
    EXPECT_EQ(Span(8, 8, 52), "░░AAAAAAAAAA" + Repeat("B", 30) + "░░");
    b->GrowTo(500, -3);  // no larger than the owner, no smaller than nothing
    EXPECT_EQ(b->Size, (TPoint{DeskTop->Size.x, 0}));
    EXPECT_EQ(b->Origin, (TPoint{20, 6}));
    EXPECT_EQ(Span(8, 8, 42), "░░AAAAAAAAAAAAAAAAAAAA░░░░░░░░░░░░");
}

TEST(ClipTest, WritesStayInsideTheViewAndItsOwners) {
    MemoryTerminal term;
    TTestApplication app(term);
    auto* g = DeskTop->Insert(std::make_unique<TGroup>(TRect(10, 4, 20, 7)));
    g->Insert(std::make_unique<TProbe>(TRect(0, 0, 10, 3), '-'));
    auto* inner = g->Insert(std::make_unique<TProbe>(TRect(5, 1, 30, 10), 'I'));
    inner->WriteStr(-3, 0, "abcdefghijklmnop", 1);
    inner->WriteChar(0, 5, 'Q', 1, 3);  // below the group: nothing
    Show(app);
    EXPECT_EQ(term.Utf8Cells(8, 6, 14), "░░-----defgh░░");
    EXPECT_EQ(term.Utf8Cells(8, 7, 14), "░░-----IIIII░░");
    EXPECT_EQ(term.Utf8Cells(8, 8, 14), Repeat("░", 14));
    EXPECT_EQ(term.Utf8Row(10), Repeat("░", 80));
}

TEST(ClipTest, AViewOutsideAProgramDrawsNothing) {
    MemoryTerminal term;
    TTestApplication app(term);
    Show(app);
    const std::string before = term.Utf8Screen();
    TGroup loose(TRect(0, 0, 80, 25));
    auto* p = loose.Insert(std::make_unique<TProbe>(TRect(0, 0, 80, 25), 'X'));
    p->DrawView();
    loose.DrawView();
    EXPECT_FALSE(p->Exposed());
    app.DrawView();
    Show(app);
    EXPECT_EQ(term.Utf8Screen(), before);
}

TEST(ClipTest, ExposedOnlyWhileSomeCellShows) {
    MemoryTerminal term;
    TTestApplication app(term);
    auto* back = DeskTop->Insert(std::make_unique<TProbe>(TRect(5, 5, 10, 8), 'b'));
    EXPECT_TRUE(back->Exposed());
    auto* cover = DeskTop->Insert(std::make_unique<TProbe>(TRect(4, 4, 12, 9), 'c'));
    EXPECT_FALSE(back->Exposed());
    EXPECT_FALSE(back->ShowsAt({0, 0}));
    cover->Hide();
    EXPECT_TRUE(back->Exposed());
    EXPECT_TRUE(back->ShowsAt({4, 2}));
    EXPECT_FALSE(back->ShowsAt({5, 0}));  // outside the view
}

}  // namespace

}  // namespace kalviron
