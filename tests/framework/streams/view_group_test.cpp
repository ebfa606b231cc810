// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "kalviron/framework/controls/stream_types.h"
#include "kalviron/framework/streams/t_memory_stream.h"
#include "kalviron/framework/streams/t_stream.h"
#include "kalviron/framework/streams/t_stream_rec.h"
#include "support/test_views.h"

namespace kalviron {

using namespace test_support;

namespace {

// Checks the bytes that TView and TGroup put on a stream and what loading makes of damaged ones.
// Tests that call Store and the stream constructors work on the bare fields, while the one that
// uses Put and GetAs goes through the type registry and so registers the types first. The 22 bytes
// of a view, spelled out in the layout test, give the offsets that the later tests damage. A
// failed load shows in the stream's Status, and the object built from it is still checked for sane
// fields.
void RegisterViewAndGroup() {
    RegisterViews();
    ASSERT_EQ(FindStreamRec(RView.ObjType)->VmtLink, RView.VmtLink);
    ASSERT_EQ(FindStreamRec(RGroup.ObjType)->VmtLink, RGroup.VmtLink);
}

TEST(ViewGroupStreamTest, TheViewAndGroupHaveTheirTypeNumbers) {
    EXPECT_EQ(RView.ObjType, 1);
    EXPECT_EQ(RGroup.ObjType, 2);
    RegisterViewAndGroup();
}

TEST(ViewGroupStreamTest, AViewIsWrittenAsFixedWidthLittleEndianFields) {
    TView v(TRect(-2, 3, 8, 5));
    v.Cursor = {1, 0};
    v.GrowMode = gfGrowHiX;
    v.DragMode = dmLimitAll;
    v.HelpCtx = 0x1234;
    v.Options = ofSelectable | ofFirstClick;
    TMemoryStream s;
    v.Store(s);
    // The bounds travel as origin and size: x = -2 becomes FE FF in two's complement, and the
    // width is 8 - (-2) = 10, stored as 0A 00.
    const std::vector<std::uint8_t> expected = {
        0xFE, 0xFF, 0x03, 0x00,  // origin
        0x0A, 0x00, 0x02, 0x00,  // size
        0x01, 0x00, 0x00, 0x00,  // cursor
        0x04, 0xF0,              // grow mode, drag mode
        0x34, 0x12,              // help context
        0x01, 0x00,              // state: visible
        0x05, 0x00,              // options
        0x11, 0x01,              // event mask
    };
    EXPECT_EQ(std::vector<std::uint8_t>(s.Bytes().begin(), s.Bytes().end()), expected);

    s.Seek(0);
    TView back(s);
    EXPECT_EQ(s.Status, stOk);
    EXPECT_EQ(back.GetBounds(), v.GetBounds());
    EXPECT_EQ(back.Cursor, v.Cursor);
    EXPECT_EQ(back.GrowMode, v.GrowMode);
    EXPECT_EQ(back.DragMode, v.DragMode);
    EXPECT_EQ(back.HelpCtx, v.HelpCtx);
    EXPECT_EQ(back.State, v.State);
    EXPECT_EQ(back.Options, v.Options);
    EXPECT_EQ(back.EventMask, v.EventMask);
}

TEST(ViewGroupStreamTest, LoadingRefusesANegativeSizeAndRunningState) {
    // Bytes 4 to 7 give a width of FFFF, which is -1, and a height of 2; bytes 16 and 17 give the
    // state 0x0261. Loading must raise the width to 0, keep the height and leave just the visible
    // bit of the state.
    std::vector<std::uint8_t> bytes = {0, 0, 0, 0, 0xFF, 0xFF, 2,    0, 0, 0, 0,
                                       0, 0, 0, 0, 0,    0x61, 0x02, 0, 0, 0, 0};  // focused, modal
    TMemoryStream s(bytes);
    TView v(s);
    EXPECT_EQ(s.Status, stDataError);
    EXPECT_EQ(v.Size, (TPoint{0, 2}));
    EXPECT_EQ(v.State, sfVisible);
    // Two bytes cover the x of the origin and nothing more, so the size has to come out as zero,
    // not as leftover memory.
    TMemoryStream shortStream(std::vector<std::uint8_t>{1, 0});
    TView w(shortStream);
    EXPECT_NE(shortStream.Status, stOk);
    EXPECT_EQ(w.Size, (TPoint{0, 0}));
}

TEST(ViewGroupStreamTest, AGroupKeepsItsSubviewsOrderAndCurrent) {
    RegisterViewAndGroup();
    TGroup g(TRect(0, 0, 30, 10));
    auto* a = g.Insert(std::make_unique<TView>(TRect(0, 0, 5, 1)));
    a->Options |= ofSelectable;
    auto* inner = g.Insert(std::make_unique<TGroup>(TRect(5, 1, 15, 4)));
    inner->Insert(std::make_unique<TView>(TRect(1, 1, 2, 2)));
    g.Insert(std::make_unique<TView>(TRect(0, 5, 9, 6)))->HelpCtx = 9;
    g.SetCurrent(a);
    TMemoryStream s;
    s.Put(&g);
    ASSERT_EQ(s.Status, stOk);

    s.Seek(0);
    std::unique_ptr<TGroup> back = s.GetAs<TGroup>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(s.Status, stOk);
    ASSERT_EQ(back->Subviews().size(), 3u);
    EXPECT_EQ(back->At(0)->GetBounds(), TRect(0, 0, 5, 1));
    EXPECT_EQ(back->At(2)->HelpCtx, 9);
    // The current view travels as an index, so it must point at the copy's own first subview, not
    // at a.
    EXPECT_EQ(back->Current, back->At(0));
    EXPECT_TRUE(back->At(0)->GetState(sfSelected));
    EXPECT_EQ(back->At(1)->Owner, back.get());
    auto* loadedInner = dynamic_cast<TGroup*>(back->At(1));
    ASSERT_NE(loadedInner, nullptr);
    EXPECT_EQ(loadedInner->Subviews().size(), 1u);
    EXPECT_EQ(back->IndexOf(loadedInner), 1);
}

TEST(ViewGroupStreamTest, ADamagedGroupCountOrCurrentIsADataError) {
    RegisterViewAndGroup();
    TGroup g(TRect(0, 0, 30, 10));
    TMemoryStream good;
    // Store puts no type number ahead of the fields, so the count sits at bytes 22 and 23 and the
    // current index at 24 and 25.
    g.Store(good);
    std::vector<std::uint8_t> bytes(good.Bytes().begin(), good.Bytes().end());
    ASSERT_EQ(bytes.size(), 26u);  // the view, a count of 0, no current (FFFF)

    std::vector<std::uint8_t> hugeCount = bytes;
    hugeCount[22] = 0xFF;
    hugeCount[23] = 0xFF;
    TMemoryStream s1(hugeCount);
    TGroup g1(s1);
    EXPECT_EQ(s1.Status, stDataError);
    EXPECT_TRUE(g1.Subviews().empty());

    std::vector<std::uint8_t> badCurrent = bytes;
    // Index 3 is out of range in a group without subviews.
    badCurrent[24] = 3;
    badCurrent[25] = 0;
    TMemoryStream s2(badCurrent);
    TGroup g2(s2);
    EXPECT_EQ(s2.Status, stDataError);
    EXPECT_EQ(g2.Current, nullptr);

    std::vector<std::uint8_t> missing = bytes;
    // The high byte of the count is already 0. The test asks for some error here, not for a
    // particular one.
    missing[22] = 2;  // two subviews announced, none there
    TMemoryStream s3(missing);
    TGroup g3(s3);
    EXPECT_NE(s3.Status, stOk);
    EXPECT_TRUE(g3.Subviews().empty());
}

}  // namespace

}  // namespace kalviron
