// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "kalviron/framework/views/t_background.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_menu_bar.h"
#include "kalviron/framework/views/t_program.h"
#include "support/test_views.h"

namespace kalviron {

using namespace test_support;

namespace {

// Takes a string, not a char, because a shade character is several bytes in UTF-8; n counts
// repetitions, so it equals the cells for a one-cell string.
std::string Row(std::string_view c, int n = 80) {
    return Repeat(c, n);
}

// A group with the dialog's palette: its entries 1..32 are the application's 32..63.
class TDialogLikeGroup : public TGroup {
  public:
    using TGroup::TGroup;
    const TPalette* GetPalette() const override {
        // Static, so it is built once and the returned pointer stays valid after the call. Entries
        // count from 1: entry 1 holds 32 and entry 32 holds 63.
        static const TPalette palette = [] {
            std::string e;
            for (int i = 32; i <= 63; ++i) e.push_back(static_cast<char>(i));
            return TPalette(e);
        }();
        return &palette;
    }
};

TEST(ScreenTest, ApplicationWithDeskTopAndStatusLine) {
    MemoryTerminal term;
    TTestApplication app(term);
    Show(app);
    std::string expected = Row(" ");
    for (int y = 1; y < 24; ++y) expected += "\n" + Row("░");
    // " F1 Help " fills 9 cells, and 71 blanks make up the 80.
    expected += "\n F1 Help " + Row(" ", 71);
    EXPECT_EQ(term.Utf8Screen(), expected);
    // The cell holds the code 176, not the UTF-8 text. The cast is needed because a signed char
    // would compare as -80.
    EXPECT_EQ(static_cast<unsigned char>(term.CharAt(0, 1)), 176);

    // Desktop, menu bar, status line text and its highlighted key, in the colour palette.
    EXPECT_EQ(term.AttrAt(5, 10), 0x71);
    EXPECT_EQ(term.AttrAt(5, 0), 0x70);
    EXPECT_EQ(term.AttrAt(0, 24), 0x70);  // the blank before the key
    EXPECT_EQ(term.AttrAt(1, 24), 0x74);  // "F1" in red
    EXPECT_EQ(term.AttrAt(2, 24), 0x74);
    EXPECT_EQ(term.AttrAt(4, 24), 0x70);  // "Help"
    EXPECT_EQ(term.AttrAt(79, 24), 0x70);
    EXPECT_FALSE(term.Cursor().Visible);
}

TEST(ScreenTest, DefaultApplicationOffersAltXExit) {
    MemoryTerminal term;
    TApplication app(term);
    app.InitViews();
    app.InitViews();  // a second call makes nothing twice
    Show(app);
    EXPECT_EQ(term.Utf8Row(24), " Alt-X Exit " + Row(" ", 68));
    EXPECT_EQ(app.Subviews().size(), 3u);
    ASSERT_NE(DeskTop, nullptr);
    ASSERT_NE(MenuBar, nullptr);
    EXPECT_EQ(DeskTop->GetBounds(), TRect(0, 1, 80, 24));
    EXPECT_EQ(MenuBar->GetBounds(), TRect(0, 0, 80, 1));
    // Of the three views the desktop must be the current one, so that focused events go on to the
    // windows in it.
    EXPECT_EQ(app.Current, DeskTop);
}

TEST(PaletteTest, OneEntryPaletteInTheApplicationTakesStatusLineNormalColour) {
    MemoryTerminal term;
    TTestApplication app(term);
    auto title = std::make_unique<TProbe>(TRect(0, 0, 80, 1), 'T');
    // Index 1 of the view becomes entry 2 of its owner, here the application itself, whose entry
    // is the final colour.
    title->Palette = TPalette("\x02");
    app.Insert(std::move(title));
    Show(app);
    EXPECT_EQ(term.Utf8Row(0), Row("T"));  // over the empty menu bar
    EXPECT_EQ(term.AttrAt(30, 0), term.AttrAt(5, 24));
    EXPECT_EQ(term.AttrAt(30, 0), AppPaletteFor(apColor).At(2));
}

TEST(PaletteTest, PalettelessViewTakesTheGroupsEntriesDirectly) {
    MemoryTerminal term;
    TTestApplication app(term);
    // On screen the group covers columns 10 to 29 and rows 6 to 10, and the plain probe fills it.
    auto* g = DeskTop->Insert(std::make_unique<TDialogLikeGroup>(TRect(10, 5, 30, 10)));
    g->Insert(std::make_unique<TProbe>(TRect(0, 0, 20, 5), ' '));
    auto mapped = std::make_unique<TProbe>(TRect(0, 0, 4, 1), 'x');
    mapped->Palette = TPalette("\x02");  // 2 of the group: active frame
    g->Insert(std::move(mapped));
    Show(app);
    // Index 1 of a view without palette is entry 1 of the group: the passive frame colour.
    EXPECT_EQ(term.AttrAt(15, 8), AppPaletteFor(apColor).At(32));
    EXPECT_EQ(term.AttrAt(15, 8), 0x70);
    EXPECT_EQ(term.AttrAt(10, 7), AppPaletteFor(apColor).At(32));
    // Two steps: index 1 of the probe is entry 2 of the group, which is entry 33 of the
    // application. The desktop in between does not shift the index.
    EXPECT_EQ(term.AttrAt(10, 6), AppPaletteFor(apColor).At(33));  // the desktop is at row 1
    EXPECT_EQ(term.Utf8Cells(10, 6, 5), "xxxx ");
}

TEST(PaletteTest, IndexOutsideAPaletteGivesTheErrorColour) {
    MemoryTerminal term;
    TTestApplication app(term);
    auto* v = app.Insert(std::make_unique<TProbe>(TRect(0, 0, 1, 1), 'e'));
    v->Palette = TPalette("\x02");
    // The palette has one entry, so 2 is just past its end and 0 just before its start.
    EXPECT_EQ(v->MapColor(2), 0xCF);
    EXPECT_EQ(v->MapColor(0), 0xCF);
    // Two indexes packed in one word are mapped byte by byte: each 1 becomes entry 2, which is
    // 0x70.
    EXPECT_EQ(v->GetColor(0x0101), 0x7070);
    auto* far = app.Insert(std::make_unique<TProbe>(TRect(0, 0, 1, 1), 'e'));
    far->Palette = TPalette("\x50");  // beyond the 63 entries
    // Index 1 is valid in the view's own palette; the lookup fails one level up, where entry 80
    // does not exist.
    EXPECT_EQ(far->MapColor(1), 0xCF);
}

TEST(PaletteTest, TheTerminalsColourModeChoosesTheApplicationPalette) {
    for (int mode : {apColor, apBlackWhite, apMonochrome}) {
        SCOPED_TRACE(mode);
        MemoryTerminal term({80, 25}, mode);
        TTestApplication app(term);
        Show(app);
        EXPECT_EQ(AppPalette, mode);
        EXPECT_EQ(AppPaletteFor(mode).Size(), AppPaletteSize);
        EXPECT_EQ(term.AttrAt(3, 3), AppPaletteFor(mode).At(1));
        // Cell 1 of the last row is the "F" of "F1", drawn in the highlight colour.
        EXPECT_EQ(term.AttrAt(1, 24), AppPaletteFor(mode).At(3));
    }
    // The loop compares each screen with the palette of its own mode and would also pass if all
    // modes shared one table, so this check keeps two of them apart.
    EXPECT_NE(AppPaletteFor(apColor).Entries(), AppPaletteFor(apMonochrome).Entries());
}

}  // namespace

}  // namespace kalviron
