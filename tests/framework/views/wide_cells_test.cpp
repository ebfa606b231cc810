// SPDX-License-Identifier: MIT
// Wide characters and combining marks on the screen: whatever cuts a wide character, a view's
// edge, its owner's or a view in front, leaves a blank where its other half was, never half a
// character.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_draw_buffer.h"
#include "kalviron/framework/views/t_group.h"
#include "kalviron/framework/views/t_program.h"
#include "support/test_views.h"

namespace kalviron {

using namespace test_support;

namespace {

constexpr const char* kJapanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";  // 日本語

// A view that shows one UTF-8 text on each of its rows, over blanks.
class TTextView : public TView {
  public:
    TTextView(const TRect& r, std::string text) : TView(r), Text(std::move(text)) {}
    void Draw() override {
        TDrawBuffer b;
        b.MoveChar(0, ' ', 0x1E, Size.x);
        b.MoveText(0, Text, 0x1E);
        WriteLine(0, 0, Size.x, Size.y, b);
    }
    std::string Text;
};

struct WideCells : ::testing::Test {
    MemoryTerminal term;
    TTestApplication app{term};

    template <class View>
    View* Add(std::unique_ptr<View> view) {
        View* v = DeskTop->Insert(std::move(view));
        Show(app);
        return v;
    }
    // The cells of row 5 from column 10 as their texts, "|" between them.
    std::string Cells(int count) {
        Show(app);
        std::string out;
        for (int x = 10; x < 10 + count; ++x) out += (x > 10 ? "|" : "") + term.TextAt(x, 5);
        return out;
    }
};

TEST_F(WideCells, AWideCharacterTakesTwoCellsAndAMarkStaysWithItsLetter) {
    Add(std::make_unique<TTextView>(TRect(10, 4, 20, 5),
                                    "\xE6\x97\xA5"
                                    "e\xCC\x81x"));
    EXPECT_EQ(Cells(5), "\xE6\x97\xA5||e\xCC\x81|x| ");
    EXPECT_TRUE(term.CellAt(10, 5).IsWide());
    EXPECT_TRUE(term.CellAt(11, 5).IsContinuation());
    EXPECT_EQ(term.Find("x"), (TPoint{13, 5})) << "columns, not characters";
    EXPECT_EQ(term.Utf8Cells(10, 5, 4),
              "\xE6\x97\xA5"
              "e\xCC\x81x");
}

TEST_F(WideCells, AViewsRightEdgeCutsAWideCharacterToABlank) {
    Add(std::make_unique<TTextView>(TRect(10, 4, 15, 5), kJapanese));
    EXPECT_EQ(Cells(6), "\xE6\x97\xA5||\xE6\x9C\xAC|| |\xE2\x96\x91");  // then the desktop's ░
}

TEST_F(WideCells, AnOwnersLeftEdgeCutsAWideCharacterToABlank) {
    auto group = std::make_unique<TGroup>(TRect(10, 4, 20, 5));
    group->Insert(std::make_unique<TTextView>(TRect(-1, 0, 9, 1), kJapanese));
    Add(std::move(group));
    EXPECT_EQ(Cells(5), " |\xE6\x9C\xAC||\xE8\xAA\x9E|");
}

TEST_F(WideCells, AViewInFrontOverHalfOfAWideCharacterBlanksTheOtherHalf) {
    auto* behind = Add(std::make_unique<TTextView>(TRect(10, 4, 16, 5), kJapanese));
    // Over the right half of 日 and the left half of 語: drawn last, then the one behind again.
    Add(std::make_unique<TProbe>(TRect(11, 4, 12, 5), 'R'));
    Add(std::make_unique<TProbe>(TRect(14, 4, 15, 5), 'L'));
    const std::string expected = " |R|\xE6\x9C\xAC||L| ";
    EXPECT_EQ(Cells(6), expected);
    behind->DrawView();
    EXPECT_EQ(Cells(6), expected);
}

// What a view or its shadow took comes back when it goes, though the redraw is cut to where it
// was: a wide character there is drawn whole, not left half blank.
TEST_F(WideCells, AViewInFrontThatGoesLeavesEveryWideCharacterWhole) {
    struct Case {
        const char* name;
        TRect front;
        bool shadow;
    };
    for (const Case& c : {Case{"over 日's right half", TRect(11, 4, 12, 5), false},
                          Case{"over 本's left half", TRect(12, 4, 13, 5), false},
                          Case{"its shadow over 本's left half", TRect(8, 3, 11, 4), true}}) {
        SCOPED_TRACE(c.name);
        auto* behind = Add(std::make_unique<TTextView>(TRect(10, 4, 16, 5), kJapanese));
        auto front = std::make_unique<TProbe>(c.front, 'F');
        if (c.shadow) front->State |= sfShadow;
        TView* inFront = Add(std::move(front));
        const std::unique_ptr<TView> gone = DeskTop->Delete(inFront);
        EXPECT_EQ(Cells(6), "\xE6\x97\xA5||\xE6\x9C\xAC||\xE8\xAA\x9E|");
        const std::unique_ptr<TView> done = DeskTop->Delete(behind);
    }
}

TEST_F(WideCells, ADirectWriteOverHalfOfAWideCharacterBlanksTheOtherHalf) {
    auto* view = Add(std::make_unique<TTextView>(TRect(10, 4, 16, 5), kJapanese));
    view->WriteChar(1, 0, '#', 1, 1);
    view->WriteStr(4, 0, "%", 1);
    EXPECT_EQ(Cells(6), " |#|\xE6\x9C\xAC||%| ");
}

}  // namespace

}  // namespace kalviron
