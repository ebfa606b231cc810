// SPDX-License-Identifier: MIT
// A menu with more items than the terminal has rows: the box stays on the screen, shows the
// items that fit around the highlighted one, and keys, clicks and the wheel reach every item.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/views/menu_application.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/views/t_program.h"

namespace kalviron {

using namespace test_support;

namespace {

// Gives the menu bar one menu of fourteen items on a screen ten rows high, where eight of them
// fit, and drives it with scripted input. Apart from the submenu, the item at index i sends
// cmLongFirst + i, so the command recorded by the application tells which item was really chosen.
// Probes queued between the inputs use Look to copy the box off the screen while it is open, and
// the expectations run on those copies once Run has returned.
constexpr std::uint16_t cmLongFirst = 400, cmNestedItem = 420;
constexpr int kLongItems = 14;
// Counted from 0, as the loop in LongMenu does. The item sends no command of its own, and the 420
// of the item inside it lies beyond 400 to 413, the range of the outer items.
constexpr int kNested = 9;  // "Item J", a submenu

// One menu of "Item A" to "Item N", Item J a submenu of one item.
std::vector<TMenuItem> LongMenu() {
    std::vector<TMenuItem> items;
    for (int i = 0; i < kLongItems; ++i) {
        // The tildes make the letter the hot key and take no column, so the name is six cells wide
        // on the screen.
        const std::string name = "Item ~" + std::string(1, static_cast<char>('A' + i)) + "~";
        items.push_back(i == kNested ? SubMenu(name, {MenuItem("~I~nside", cmNestedItem)})
                                     : MenuItem(name, static_cast<std::uint16_t>(cmLongFirst + i)));
    }
    return {SubMenu("~L~ong", std::move(items))};
}

// A box as the screen shows it: where it is, the names in its rows, the frame's cell left of
// each top corner.
struct BoxLook {
    // In the order of the program's subviews, the outer box before a nested one.
    std::vector<TRect> bounds;
    std::vector<std::string> names;
    std::string above, below;
};

BoxLook Look(MenuRun& run) {
    BoxLook look;
    // Brings the screen up to date before its cells are read.
    Show(*run.app);
    for (TView* v : run.app->Subviews()) {
        if (dynamic_cast<TMenuBox*>(v) != nullptr) look.bounds.push_back(v->GetBounds());
    }
    // With no menu open there is no first box to read, and front() on an empty vector is
    // undefined.
    if (look.bounds.empty()) return look;
    const TRect r = look.bounds.front();
    // Leaves out the two frame rows: a box from row 0 to 10 has items on rows 1 to 8. When menus
    // are nested, just the first box is read.
    for (int y = r.a.y + 1; y < r.b.y - 1; ++y) {
        look.names.push_back(run.terminal.Utf8Cells(r.a.x + 2, y, 6));
    }
    look.above = run.terminal.Utf8Cells(r.b.x - 2, r.a.y, 1);
    look.below = run.terminal.Utf8Cells(r.b.x - 2, r.b.y - 1, 1);
    return look;
}

// Both ends are included, so 'A' to 'H' gives eight names.
std::vector<std::string> Names(char from, char to) {
    std::vector<std::string> names;
    for (char c = from; c <= to; ++c) names.push_back(std::string("Item ") + c);
    return names;
}

struct LongMenuRun : MenuRun {
    // Start comes first, because SetMenu replaces the menu of the running application's bar.
    LongMenuRun() : MenuRun({40, 10}) {
        Start();
        MenuBar->SetMenu(LongMenu());
    }
};

TEST(MenuScrollTest, ABoxTallerThanTheScreenShowsWhatFitsAroundTheHighlight) {
    LongMenuRun run;
    std::vector<BoxLook> looks;
    run.Key(kbF10);
    run.Probe([&] { looks.push_back(Look(run)); });
    run.Key(kbEnd);
    run.Probe([&] { looks.push_back(Look(run)); });
    run.Key(kbHome);
    run.Probe([&] { looks.push_back(Look(run)); });
    run.Key(kbEnter);
    run.app->Run();
    // An assertion rather than an expectation, since the lines below index into looks.
    ASSERT_EQ(looks.size(), 3u);
    for (const BoxLook& look : looks) {
        // All fourteen items would need sixteen rows with the frame, so the box takes all ten,
        // covering the bar's row as well.
        EXPECT_EQ(look.bounds, std::vector<TRect>{TRect(1, 0, 14, 10)});  // the whole screen high
    }
    EXPECT_EQ(looks[0].names, Names('A', 'H'));
    EXPECT_EQ(looks[0].above + looks[0].below, "─▼");
    // End highlights N, which sits on the last of the eight rows, so G is the first one shown. The
    // arrow moves from the lower frame to the upper, where items are now hidden.
    EXPECT_EQ(looks[1].names, Names('G', 'N'));
    EXPECT_EQ(looks[1].above + looks[1].below, "▲─");
    EXPECT_EQ(looks[2].names, Names('A', 'H'));
    EXPECT_EQ(run.app->Commands, std::vector<std::uint16_t>{cmLongFirst});
}

// What a script of keys, clicks and wheel turns chooses in the scrolled box.
struct ScrollCase {
    // Also used as the test's name, where googletest accepts letters, digits and underscores.
    const char* name;
    std::function<void(MemoryTerminal&)> script;
    std::uint16_t command;
    // Found by googletest through its argument's type, so a failure prints the name of the case.
    friend void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }
};

class MenuScrollCases : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(MenuScrollCases, ChooseTheItemShown) {
    LongMenuRun run;
    run.Key(kbF10);
    GetParam().script(run.terminal);
    run.Key(kbEnter);  // chooses what is highlighted, when the script has not chosen
    // Closes a menu that is still open after a script that chose something unexpected, so the run
    // can end and the command check reports it.
    run.Key(kbEsc, 2);
    run.app->Run();
    EXPECT_EQ(run.app->Commands, std::vector<std::uint16_t>{GetParam().command});
    EXPECT_EQ(run.app->OpenBoxes(), 0);
}

// Positions on the screen for a box over rows 0 to 9: items are on rows 1 to 8, and the lower
// arrow is in the frame on row 9, one cell left of the corner.
constexpr TPoint kLastRow{4, 8}, kFirstRow{4, 1}, kLowerArrow{12, 9};

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuScrollCases,
    ::testing::Values(ScrollCase{"a_click_on_the_last_row_once_scrolled_to_the_end",
                                 [](MemoryTerminal& m) {
                                     m.PushKey(kbEnd);
                                     m.PushMouseClick(kLastRow);
                                 },
                                 cmLongFirst + kLongItems - 1},
                      ScrollCase{"the_wheel_steps_down",
                                 [](MemoryTerminal& m) {
                                     for (int i = 0; i < 8; ++i)
                                         m.PushMouse(evMouseWheel, kFirstRow, mbWheelDown);
                                 },
                                 cmLongFirst + 8},
                      ScrollCase{"the_wheel_stops_at_the_end_and_steps_back",
                                 [](MemoryTerminal& m) {
                                     m.PushKey(kbEnd);
                                     // N is highlighted already, so this turn has no effect, and
                                     // the one after it goes back to M, index 12.
                                     m.PushMouse(evMouseWheel, kFirstRow, mbWheelDown);
                                     m.PushMouse(evMouseWheel, kFirstRow, mbWheelUp);
                                 },
                                 cmLongFirst + kLongItems - 2},
                      ScrollCase{"pressing_the_lower_arrow_scrolls_then_a_click_takes_the_row",
                                 [](MemoryTerminal& m) {
                                     // Nine steps take the highlight from A to J, index 9. With J
                                     // on the last of eight rows, the first row shows index 2.
                                     for (int i = 0; i < 9; ++i)
                                         m.PushMouse(evMouseDown, kLowerArrow);
                                     m.PushMouse(evMouseUp, kLowerArrow);
                                     m.PushMouseClick(kFirstRow);  // Item C, scrolled to the top
                                 },
                                 cmLongFirst + 2}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(MenuScrollTest, ANestedMenuOpensBesideItsItemWhereverTheBoxIsScrolled) {
    LongMenuRun run;
    std::vector<TRect> bounds;
    run.Key(kbF10);
    run.Key(kbEnd);
    run.Key(kbUp, 4);  // Item J, on the fourth row shown
    run.Key(kbRight);
    run.Probe([&] { bounds = Look(run).bounds; });
    run.Key(kbEnter);
    run.app->Run();
    // The nested box touches the right edge of the outer one at column 14. J is on row 4, and the
    // frame starts one row higher, so the nested item is level with J.
    EXPECT_EQ(bounds, (std::vector<TRect>{TRect(1, 0, 14, 10), TRect(14, 3, 24, 6)}));
    EXPECT_EQ(run.app->Commands, std::vector<std::uint16_t>{cmNestedItem});
}

TEST(MenuScrollTest, AResizeShowsEveryItemWhenThereIsRoomAndKeepsTheHighlightWhenNot) {
    LongMenuRun run;
    std::vector<BoxLook> looks;
    run.Key(kbF10);
    run.Key(kbEnd);
    // The new size takes its turn in the script, after End has highlighted N and before the probe
    // looks.
    run.terminal.Resize({40, 25});
    run.Probe([&] { looks.push_back(Look(run)); });
    run.terminal.Resize({40, 6});
    run.Probe([&] { looks.push_back(Look(run)); });
    run.Key(kbEnter);
    run.app->Run();
    ASSERT_EQ(looks.size(), 2u);
    // Fourteen items and two frame rows make sixteen, which fit below the bar, so the box starts
    // at row 1 again and shows no arrows.
    EXPECT_EQ(looks[0].bounds, std::vector<TRect>{TRect(1, 1, 14, 17)});
    EXPECT_EQ(looks[0].names, Names('A', 'N'));
    EXPECT_EQ(looks[0].above + looks[0].below, "──");
    EXPECT_EQ(looks[1].bounds, std::vector<TRect>{TRect(1, 0, 14, 6)});
    // Six rows leave four for items. N is still highlighted, so the last four are shown, and the
    // Enter that follows chooses N.
    EXPECT_EQ(looks[1].names, Names('K', 'N'));
    EXPECT_EQ(looks[1].above + looks[1].below, "▲─");
    EXPECT_EQ(run.app->Commands, std::vector<std::uint16_t>{cmLongFirst + kLongItems - 1});
}

}  // namespace

}  // namespace kalviron
