// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "kalviron/framework/terminal/memory_terminal.h"
#include "kalviron/framework/views/t_application.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_dialog.h"
#include "kalviron/framework/views/t_program.h"
#include "support/test_views.h"

namespace kalviron {

using namespace test_support;

namespace {

// Counts its draws, and draws itself again on every change of activation, selection or focus,
// as the framework's controls do.
class TRedrawingProbe : public TProbe {
  public:
    TRedrawingProbe(const TRect& r, char fill) : TProbe(r, fill) { Options |= ofSelectable; }
    void Draw() override {
        ++Draws;
        TProbe::Draw();
    }
    void SetState(std::uint16_t state, bool enable) override {
        TProbe::SetState(state, enable);
        if ((state & (sfActive | sfSelected | sfFocused)) != 0) DrawView();
    }
    int Draws = 0;
};

class TCountingDeskTop : public TDeskTop {
  public:
    using TDeskTop::TDeskTop;
    void Draw() override {
        ++Draws;
        TDeskTop::Draw();
    }
    int Draws = 0;
};

// The desktop, the status line and the menu bar, each inserted in turn.
class TCountingApp : public TApplication {
  public:
    explicit TCountingApp(Terminal& t) : TApplication(t) { InitViews(); }
    void InitDeskTop() override {
        DeskTop = Counting = Insert(std::make_unique<TCountingDeskTop>(DeskTopBounds(Size)));
    }
    TCountingDeskTop* Counting = nullptr;
};

// Every cell of the terminal, character and attribute.
std::vector<std::pair<char, std::uint8_t>> Cells(const MemoryTerminal& t) {
    std::vector<std::pair<char, std::uint8_t>> cells;
    for (int y = 0; y < t.Size().y; ++y) {
        for (int x = 0; x < t.Size().x; ++x) cells.emplace_back(t.CharAt(x, y), t.AttrAt(x, y));
    }
    return cells;
}

TEST(DrawOnce, TheProgramDrawsItsViewsOnceWhenAllAreMade) {
    MemoryTerminal term;
    TCountingApp app(term);
    ASSERT_NE(app.Counting, nullptr);
    EXPECT_EQ(app.Counting->Draws, 1);
    app.FlushScreen();
    EXPECT_EQ(term.Utf8Cells(0, 5, 3), "░░░");
    EXPECT_EQ(term.Utf8Cells(0, 24, 10), " Alt-X Exi");
}

// ExecView inserts the dialog, makes it modal, activates, selects and focuses it: each step
// draws, yet the dialog's views are drawn once, with all of it done. Closing it redraws what
// lay under it once too. Either way the screen is what a full redraw shows.
TEST(DrawOnce, AModalDialogIsDrawnOnceWhenItIsSetUpAndShowsAsAFullRedrawWould) {
    MemoryTerminal term;
    TCountingApp app(term);
    TDialog dialog(TRect(10, 3, 50, 13), "Once");
    auto* first = dialog.Insert(std::make_unique<TRedrawingProbe>(TRect(2, 2, 10, 3), 'a'));
    auto* second = dialog.Insert(std::make_unique<TRedrawingProbe>(TRect(2, 4, 10, 5), 'b'));
    dialog.SelectNext(false);
    const int deskTopDraws = app.Counting->Draws;

    std::vector<int> drawsWhenShown;
    std::vector<std::pair<char, std::uint8_t>> shown;
    std::vector<std::pair<char, std::uint8_t>> redrawn;
    int deskTopDrawsOpen = 0;
    term.SetExhaustionHandler([&] {
        drawsWhenShown = {first->Draws, second->Draws, app.Counting->Draws - deskTopDraws};
        app.FlushScreen();
        shown = Cells(term);
        app.Redraw();
        app.FlushScreen();
        redrawn = Cells(term);
        deskTopDrawsOpen = app.Counting->Draws;
    });
    EXPECT_EQ(DeskTop->ExecView(&dialog), cmCancel);
    EXPECT_EQ(drawsWhenShown, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(shown, redrawn);
    EXPECT_EQ(term.Utf8Cells(12, 6, 8), "aaaaaaaa");

    // Closed: the desktop shows again where the dialog was, drawn once.
    EXPECT_EQ(app.Counting->Draws - deskTopDrawsOpen, 1);
    app.FlushScreen();
    const std::vector<std::pair<char, std::uint8_t>> closed = Cells(term);
    EXPECT_EQ(term.Utf8Cells(12, 6, 8), "░░░░░░░░");
    app.Redraw();
    app.FlushScreen();
    EXPECT_EQ(Cells(term), closed);
}

// A view inserted in front of the others is all that shows where it lies: it alone is drawn.
// With a shadow, the views behind are drawn again to darken under it. Each time the screen is
// what a full redraw shows.
TEST(DrawOnce, AnInsertedViewIsDrawnAloneUnlessItCastsAShadow) {
    MemoryTerminal term;
    TTestApplication app(term);
    // Not selectable, so that no focus moves between them.
    auto probe = [](const TRect& r, char fill) {
        auto v = std::make_unique<TRedrawingProbe>(r, fill);
        v->Options &= static_cast<std::uint16_t>(~ofSelectable);
        return v;
    };
    auto check = [&](const char* what) {
        app.FlushScreen();
        const auto shown = Cells(term);
        app.Redraw();
        app.FlushScreen();
        EXPECT_EQ(Cells(term), shown) << what;
    };
    auto* behind = DeskTop->Insert(probe(TRect(2, 2, 30, 8), 'b'));
    const int before = behind->Draws;
    auto* plain = DeskTop->Insert(probe(TRect(5, 3, 12, 5), 'p'));
    EXPECT_EQ(behind->Draws, before);
    EXPECT_EQ(plain->Draws, 1);
    app.FlushScreen();
    EXPECT_EQ(term.Utf8Cells(2, 4, 12), "bbbpppppppbb");
    check("after the plain one");

    const int beforeShadow = behind->Draws;
    auto shadowed = probe(TRect(20, 5, 26, 6), 's');
    shadowed->State |= sfShadow;
    DeskTop->Insert(std::move(shadowed));
    EXPECT_EQ(behind->Draws, beforeShadow + 1);
    check("after the shadowed one");
}

}  // namespace

}  // namespace kalviron
