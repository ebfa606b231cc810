// SPDX-License-Identifier: MIT
// The menu bar and its boxes on a memory terminal: how a menu opens, moves, chooses and
// closes, by keys and by the mouse, and what it draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/views/menu_application.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/views/t_program.h"
#include "support/test_views.h"

namespace kalviron {

using namespace test_support;

namespace {

// The File menu's box as drawn: at column 1 under its title, rows 1 to 7.
const std::vector<std::string> kFileBox = {
    "┌─────────────┐",  //
    "│ Open...  F3 │",  //
    "│ Save     F2 │",  //
    "├─────────────┤",  //
    "│ Print       │",  //
    "│ Exit  Alt+X │",  //
    "└─────────────┘",
};

// Shows the program first and then cuts the rows out of the terminal, so the result is what
// reached the screen. Fifteen cells from column 1 are the width of kFileBox, two frame sides with
// thirteen columns between them, and rows 1 to 7 pair with its seven strings.
std::vector<std::string> FileBoxRows(MenuRun& run) {
    std::vector<std::string> rows;
    Show(*run.app);
    for (int y = 1; y <= 7; ++y) rows.push_back(run.terminal.Utf8Cells(1, y, 15));
    return rows;
}

// Every row between the bar and the status line shows the desktop alone.
void ExpectNoBoxLeft(MenuRun& run) {
    // The last row is the status line and row 0 the bar, so 25 rows give a check of rows 1 to 23.
    // The size is asked of the terminal, which lets the resize test use this at 18x8 and 120x40 as
    // well.
    for (int y = 1; y < run.terminal.Size().y - 1; ++y) {
        EXPECT_EQ(run.Row(y), Repeat("░", run.terminal.Size().x)) << "row " << y;
    }
}

// Probe queues a function at its place in the script, and Run plays the script. The bar is
// therefore read before F10 arrives and the box after it; reading them directly in the test body
// would see the screen before any key was handled.
TEST_F(MenuTest, DrawsItsTitlesAndTheFirstMenuDroppedOnF10) {
    std::string bar;
    std::vector<std::string> box;
    run.Probe([&] { bar = run.Row(0); });
    run.Key(kbF10);
    run.Probe([&] { box = FileBoxRows(run); });
    run.app->Run();
    // Two blanks before each title and the titles themselves take 20 columns, so 60 more blanks
    // fill the 80 of the terminal.
    EXPECT_EQ(bar, "  File  Edit  Window" + std::string(60, ' '));
    EXPECT_EQ(box, kFileBox);
}

TEST_F(MenuTest, HighlightsTheItemAndDrawsDisabledOnesSo) {
    std::vector<std::uint8_t> attrs;
    run.Key(kbF10);
    // The box starts at column 1, so column 2 is its inner blank and column 3 the first letter of
    // an item: (3,2) is the O of Open, (4,2) the p beside it and (3,3) the S of Save.
    run.Probe([&] {
        // The title, Open (highlighted) with its hot letter, Save's hot letter, Print (disabled).
        for (TPoint p :
             {TPoint{2, 0}, TPoint{4, 2}, TPoint{3, 2}, TPoint{3, 3}, TPoint{4, 3}, TPoint{3, 5}}) {
            attrs.push_back(run.Attr(p.x, p.y));
        }
    });
    run.app->Run();
    // At(5) stands twice, for the F of the open title and the O of the highlighted item, since
    // both are hot letters under the highlight. A plain letter there is At(4). Off the highlight
    // the hot letter is At(3) and a plain one At(2), while Print has At(6) even on its first
    // letter.
    EXPECT_EQ(attrs, (std::vector<std::uint8_t>{colors.At(5), colors.At(4), colors.At(5),
                                                colors.At(3), colors.At(2), colors.At(6)}));
}

// What a script of keys chooses: the commands that reach the program, and no box left open.
struct KeyCase {
    const char* name;
    std::vector<std::uint16_t> keys;
    std::vector<std::uint16_t> commands;
    // gtest finds PrintTo by argument-dependent lookup, so a failing case is reported by its name
    // and not as the raw bytes of the struct.
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

// Does not derive from MenuTest, so the test body has to create and start a MenuRun of its own for
// each case.
class MenuKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MenuKeysTest, ChoosesWhatTheKeysLeadTo) {
    MenuRun run;
    run.Start();
    for (std::uint16_t key : GetParam().keys) run.Key(key);
    run.app->Run();
    // The whole list is compared, so an extra command or a wrong order fails just as a missing one
    // does. An empty list is a real expectation: those scripts must end without choosing anything.
    EXPECT_EQ(run.app->Commands, GetParam().commands);
    EXPECT_FALSE(run.app->BoxOpenAtCommand);
    EXPECT_EQ(run.app->OpenBoxes(), 0);
    ExpectNoBoxLeft(run);
}

// The letters come in both cases, 's', 'p' and 'm' small and 'D' capital. The items show capitals,
// so the cases that use 's' also pin down that a small letter finds its hot letter.
const std::uint16_t kS = KeyCodeOfChar('s'), kP = KeyCodeOfChar('p'), kM = KeyCodeOfChar('m'),
                    kD = KeyCodeOfChar('D');

// Down in the File menu goes from Open to Save and then straight to Exit, past the line and the
// disabled Print; Up from Open wraps to Exit. In the Window menu the order is Tile, More, Close.
// Alt+W and Down reach More, Right opens its menu on Deeper, and a further Down gives Further; a
// second Right instead leaves for the next menu, which wraps round to File and its Open.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuKeysTest,
    ::testing::Values(
        KeyCase{"enter_chooses_the_first", {kbF10, kbEnter}, {cmTestOpen}},
        KeyCase{"down_moves", {kbF10, kbDown, kbEnter}, {cmTestSave}},
        KeyCase{"down_skips_the_line_and_the_disabled_item",
                {kbF10, kbDown, kbDown, kbEnter},
                {cmTestExit}},
        KeyCase{"up_wraps_to_the_last", {kbF10, kbUp, kbEnter}, {cmTestExit}},
        KeyCase{"down_wraps_to_the_first", {kbF10, kbUp, kbDown, kbEnter}, {cmTestOpen}},
        KeyCase{"end_and_home", {kbF10, kbEnd, kbHome, kbDown, kbEnter}, {cmTestSave}},
        KeyCase{"hot_letter_chooses", {kbF10, kS}, {cmTestSave}},
        KeyCase{"disabled_hot_letter_does_nothing", {kbF10, kP, kbEsc, kbEsc}, {}},
        KeyCase{"right_moves_to_the_next_menu", {kbF10, kbRight, kbEnter}, {cmTestUndo}},
        KeyCase{"left_wraps_to_the_last_menu", {kbF10, kbLeft, kbEnter}, {cmTestTile}},
        KeyCase{"alt_letter_opens_its_menu", {kbAltE, kbDown, kbEnter}, {cmTestRedo}},
        KeyCase{"alt_letter_in_a_menu_goes_to_another", {kbF10, kbAltW, kbEnter}, {cmTestTile}},
        KeyCase{"nested_by_hot_letters", {kbAltW, kM, kD}, {cmTestDeeper}},
        KeyCase{"nested_by_arrows", {kbAltW, kbDown, kbRight, kbDown, kbEnter}, {cmTestFurther}},
        KeyCase{"left_closes_the_nested_menu",
                {kbAltW, kbDown, kbRight, kbLeft, kbDown, kbEnter},
                {cmTestClose}},
        KeyCase{"right_on_an_item_moves_to_the_next_menu",
                {kbAltW, kbDown, kbRight, kbRight, kbEnter},
                {cmTestOpen}},
        KeyCase{
            "esc_closes_the_nested_menu_only", {kbAltW, kM, kbEsc, kbUp, kbEnter}, {cmTestTile}},
        KeyCase{"esc_leaves_the_bar_open", {kbF10, kbEsc, kbRight, kbDown, kbEnter}, {cmTestUndo}},
        KeyCase{"esc_on_the_bar_closes_it", {kbF10, kbEsc, kbEsc, kbEnter, kbDown}, {}},
        KeyCase{"f10_closes_it", {kbAltW, kM, kbF10, kbEnter}, {}},
        KeyCase{
            "item_keys_while_closed", {kbF3, kbAltX, kbF2}, {cmTestOpen, cmTestExit, cmTestSave}},
        KeyCase{"item_key_while_open", {kbAltE, kbF2}, {cmTestSave}}),
    [](const auto& p) { return std::string(p.param.name); });

// What a script of clicks chooses.
struct MouseCase {
    const char* name;
    // Takes the terminal and not a list of keys, so that one script can mix clicks, single
    // presses, moves and keys.
    std::function<void(MemoryTerminal&)> script;
    std::vector<std::uint16_t> commands;
    friend void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.name; }
};

class MenuMouseTest : public ::testing::TestWithParam<MouseCase> {};

// The Enter added after the script makes an open menu visible as a command. A case that only opens
// a title is known by that menu's first item, Undo for Edit or Tile for Window, and an empty list
// shows that no menu was left open to take the key.
TEST_P(MenuMouseTest, ChoosesWhatTheClicksLeadTo) {
    MenuRun run;
    run.Start();
    GetParam().script(run.terminal);
    run.Key(kbEnter);  // whatever is still open chooses its first item
    run.app->Run();
    EXPECT_EQ(run.app->Commands, GetParam().commands);
    ExpectNoBoxLeft(run);
}

// The titles stand at columns 2 to 5, 8 to 11 and 14 to 19 of the bar, so each point lies inside
// its word.
constexpr TPoint kFileTitle{3, 0}, kEditTitle{9, 0}, kWindowTitle{16, 0};

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuMouseTest,
    ::testing::Values(MouseCase{"click_on_a_title_opens_it",
                                [](MemoryTerminal& m) { m.PushMouseClick(kEditTitle); },
                                {cmTestUndo}},
                      MouseCase{"click_on_an_item_chooses_it",
                                [](MemoryTerminal& m) {
                                    m.PushMouseClick(kFileTitle);
                                    m.PushMouseClick({4, 3});  // Save
                                },
                                {cmTestSave}},
                      MouseCase{"click_on_a_disabled_item_or_a_line_chooses_nothing",
                                [](MemoryTerminal& m) {
                                    m.PushMouseClick(kFileTitle);
                                    m.PushMouseClick({4, 5});  // Print
                                    m.PushMouseClick({4, 4});  // the line
                                    // Neither click closes the menu, so one Esc is needed for the
                                    // box and one for the bar. Without them the final Enter would
                                    // choose Open and the list would not be empty.
                                    m.PushKey(kbEsc);
                                    m.PushKey(kbEsc);
                                },
                                {}},
                      MouseCase{"click_outside_closes_everything",
                                [](MemoryTerminal& m) {
                                    m.PushMouseClick(kWindowTitle);
                                    // Window's box covers columns 13 to 23 and rows 1 to 5, so
                                    // this point is on the bare desktop.
                                    m.PushMouseClick({40, 12});
                                },
                                {}},
                      MouseCase{"click_on_the_open_title_closes_it",
                                [](MemoryTerminal& m) {
                                    m.PushMouseClick(kFileTitle);
                                    m.PushMouseClick(kFileTitle);
                                },
                                {}},
                      MouseCase{"click_on_another_title_opens_that",
                                [](MemoryTerminal& m) {
                                    m.PushMouseClick(kFileTitle);
                                    m.PushMouseClick(kWindowTitle);
                                },
                                {cmTestTile}},
                      MouseCase{"press_on_a_title_drag_and_release_on_an_item",
                                [](MemoryTerminal& m) {
                                    // The press, the moves and the release are pushed one by one
                                    // because the button has to stay down on the way from the
                                    // title over Undo in row 2 to Redo in row 3. The release makes
                                    // the choice.
                                    m.PushMouse(evMouseDown, kEditTitle);
                                    m.PushMouse(evMouseMove, {9, 2});
                                    m.PushMouse(evMouseMove, {9, 3});
                                    m.PushMouse(evMouseUp, {9, 3});  // Redo
                                },
                                {cmTestRedo}},
                      MouseCase{"click_on_a_submenu_opens_it",
                                [](MemoryTerminal& m) {
                                    m.PushMouseClick(kWindowTitle);
                                    m.PushMouseClick({16, 3});  // More
                                    m.PushMouseClick({28, 4});  // Further, in the box to its right
                                },
                                {cmTestFurther}}),
    [](const auto& p) { return std::string(p.param.name); });

// The four looks follow the nested menu down: two boxes, one box, the bar alone, nothing. The box
// count is 0 for both of the last two, so the title's colour tells them apart: At(4) while the bar
// is still active and At(2) once the third Esc has left it.
TEST_F(MenuTest, EscClosesOneLevelAtATime) {
    std::vector<int> boxes;
    std::vector<std::uint8_t> titles;
    auto look = [&] {
        boxes.push_back(run.app->OpenBoxes());
        titles.push_back(run.Attr(16, 0));  // Window's title
    };
    run.Key(kbAltW);
    run.Key(kbDown);
    run.Key(kbRight);
    run.Probe(look);
    for (int i = 0; i < 3; ++i) {
        run.Key(kbEsc);
        run.Probe(look);
    }
    run.app->Run();
    EXPECT_EQ(boxes, (std::vector<int>{2, 1, 0, 0}));
    EXPECT_EQ(titles,
              (std::vector<std::uint8_t>{colors.At(4), colors.At(4), colors.At(4), colors.At(2)}));
    EXPECT_TRUE(run.app->Commands.empty());
}

// The same keys as the case "down_moves", with Start told to set up F10 on the status line. The
// menu must open on its first item in this way too, or Down and Enter would not give Save.
TEST(MenuBarTest, StatusKeyForCmMenuOpensTheFirstMenu) {
    MenuRun run;
    run.Start(/*f10Key=*/true);
    run.Key(kbF10);
    run.Key(kbDown);
    run.Key(kbEnter);
    run.app->Run();
    EXPECT_EQ(run.app->Commands, std::vector<std::uint16_t>{cmTestSave});
}

TEST_F(MenuTest, AStatusKeyWhileOpenClosesTheMenuAndGoesToTheProgram) {
    // The value -1 means the command was never seen, which a count of 0 could not tell from a
    // closed menu. The test for a negative value keeps the first sighting if the command passes
    // again.
    int boxesAtQuit = -1;
    run.app->OnEvent = [&](TEvent& e) {
        if (e.What == evCommand && e.Message.Command == cmQuit && boxesAtQuit < 0) {
            boxesAtQuit = run.app->OpenBoxes();
        }
    };
    run.Key(kbF10);
    run.Key(kbAltQ);  // the status line's Quit
    run.Key(kbF10);   // never read: the program has ended
    run.app->Run();
    EXPECT_EQ(boxesAtQuit, 1);           // it arrived while the menu was open ...
    EXPECT_EQ(run.app->OpenBoxes(), 0);  // ... and ended the program once it had closed
    EXPECT_EQ(run.terminal.PendingEvents(), 1u);
}

TEST_F(MenuTest, ABroadcastWhileOpenReachesTheViewsAndLeavesTheMenuOpen) {
    constexpr std::uint16_t cmTick = 230;
    std::vector<std::string> log;
    auto* view = DeskTop->Insert(std::make_unique<TProbe>(TRect(0, 0, 1, 1), 'v', &log, "v"));
    // Broadcasts reach a view only if its event mask asks for them.
    view->EventMask |= evBroadcast;
    int boxes = -1;
    run.Key(kbF10);
    // Posting and looking are two separate probes, so the loop gets a turn between them to hand
    // out the broadcast before the boxes are counted. The Enter afterwards shows that the menu
    // still answers, with Open highlighted as before.
    run.Probe([] { TProgram::PostEvent(TEvent::Broadcast(cmTick)); });
    run.Probe([&] { boxes = run.app->OpenBoxes(); });
    run.Key(kbEnter);
    run.app->Run();
    EXPECT_NE(std::find(log.begin(), log.end(), "v:broadcast " + std::to_string(cmTick)),
              log.end());
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(run.app->Commands, std::vector<std::uint16_t>{cmTestOpen});
}

TEST_F(MenuTest, StatusLineShowsTheHintOfTheHighlightedItem) {
    std::vector<std::string> rows;
    auto look = [&] { rows.push_back(run.Row(24)); };
    run.Probe(look);
    run.Key(kbF10);
    run.Probe(look);
    run.Key(kbDown);
    run.Probe(look);
    run.Key(kbDown);  // Exit: no hint
    run.Probe(look);
    run.Key(kbEsc);
    run.Key(kbEsc);
    run.Probe(look);
    run.app->Run();
    const std::string keys = " Alt-Q Quit ";
    // Builds a row with the hint set to the right and one blank after it. For "Opens a file" that
    // is 12 columns of keys, 55 blanks, 12 of hint and 1 blank, together 80.
    auto withHint = [&](const std::string& hint) {
        return keys + std::string(80 - keys.size() - hint.size() - 1, ' ') + hint + " ";
    };
    const std::string none = keys + std::string(80 - keys.size(), ' ');
    EXPECT_EQ(rows, (std::vector<std::string>{none, withHint("Opens a file"),
                                              withHint("Saves the file"), none, none}));
}

TEST(MenuBarTest, AHintLongerThanTheRoomIsCutBeforeTheKeys) {
    class TLongHint : public TStatusLine {
      public:
        using TStatusLine::TStatusLine;
        // Ignores the help context, so the line has a hint far too long for it whatever is
        // current.
        std::string Hint(std::uint16_t) override { return std::string(100, 'h'); }
    };
    MemoryTerminal term({30, 3});
    TApplication app(term);
    app.InitViews();
    auto* line = app.Insert(std::make_unique<TLongHint>(
        TRect(0, 2, 30, 3), NewStatusDef(0, 0xFFFF, NewStatusKey("~F1~ Help", kbF1, cmHelp))));
    line->DrawView();
    Show(app);
    // The row has 30 columns: 9 for the key text, 1 blank to part it from the hint, 19 left for
    // the hint and 1 blank at the edge. The other 81 letters are cut.
    EXPECT_EQ(term.Utf8Row(2), " F1 Help  " + std::string(19, 'h') + " ");
}

// The open boxes' bounds, and the character at each one's top-left corner.
void LookAtBoxes(MenuRun& run, std::vector<TRect>& bounds, std::vector<char>& corners) {
    Show(*run.app);
    for (TView* v : run.app->Subviews()) {
        if (dynamic_cast<TMenuBox*>(v) == nullptr) continue;
        bounds.push_back(v->GetBounds());
        corners.push_back(run.terminal.CharAt(v->Origin.x, v->Origin.y));
    }
}

TEST(MenuBarTest, ATerminalResizeWhileOpenKeepsTheMenusWholeAndLeavesNoFrame) {
    // At 18 columns neither box can stay where it opened, as they end at columns 24 and 35, and
    // side by side they would need 22. At 120x40 there is room to spare. Each Resize takes its
    // turn in the script between the probes.
    for (const TPoint size : {TPoint{18, 8}, TPoint{120, 40}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        MenuRun run;
        run.Start();
        std::vector<TRect> opened, resized, back;
        std::vector<char> corners;
        run.Key(kbAltW);
        run.Key(kbDown);
        run.Key(kbRight);  // More's menu beside Window's
        run.Probe([&] { LookAtBoxes(run, opened, corners); });
        run.terminal.Resize(size);
        run.Probe([&] { LookAtBoxes(run, resized, corners); });
        run.terminal.Resize({80, 25});
        run.Probe([&] { LookAtBoxes(run, back, corners); });
        run.terminal.Resize(size);
        // One Esc each for More's box, Window's box and the bar. They come after the last resize,
        // so the closing is also tested at the changed size.
        run.Key(kbEsc, 3);
        run.app->Run();
        EXPECT_EQ(opened, (std::vector<TRect>{TRect(13, 1, 24, 6), TRect(24, 2, 35, 6)}));
        // ASSERT leaves the test here if a box was lost; otherwise the loop below could pass with
        // nothing to look at.
        ASSERT_EQ(resized.size(), 2u);
        for (const TRect& r : resized) {
            // The lower right corner of a TRect lies just outside it, so it may equal the size.
            // Row 0 is kept for the bar, hence a.y of at least 1.
            EXPECT_TRUE(r.a.x >= 0 && r.a.y >= 1 && r.b.x <= size.x && r.b.y <= size.y)
                << r.a.x << "," << r.a.y << " " << r.b.x << "," << r.b.y;
        }
        EXPECT_EQ(back, opened);  // under their titles again once there is room
        EXPECT_EQ(corners, std::vector<char>(6, '\xDA'));
        ExpectNoBoxLeft(run);
        // Cuts the expected row to the width: 18 columns leave "  File  Edit  Wind", and the 120
        // blanks are enough to fill the wider terminal.
        EXPECT_EQ(run.Row(0), ("  File  Edit  Window" + std::string(120, ' '))
                                  .substr(0, static_cast<std::size_t>(size.x)));
    }
}

TEST_F(MenuTest, ChosenCommandArrivesOnceTheMenuHasClosed) {
    run.Key(kbF10);
    run.Key(kbEnter);
    run.app->Run();
    EXPECT_EQ(run.app->Commands, std::vector<std::uint16_t>{cmTestOpen});
    EXPECT_FALSE(run.app->BoxOpenAtCommand);
}

// Names and key texts in UTF-8 are measured in columns, wide characters as two: the frame stands
// in one column; a hot letter of the code page is typed as itself, with Alt on the bar.
TEST_F(MenuTest, Utf8NamesKeepTheFrameStraightAndTheirHotLettersWork) {
    // Both items need 11 columns: 6 for the three wide characters, a blank and 4 for Text, and 3
    // for Abc, a gap of 2 and 6 for Strg+Ä. With a blank and a frame on each side the box is 15
    // wide, from column 1 to the edge at column 15. Counting bytes would make the first item 14
    // wide, counting characters 8.
    MenuBar->SetMenu({SubMenu("~Ö~ffnen", {MenuItem("日本語 ~T~ext", cmTestOpen),
                                           MenuItem("~A~bc", cmTestSave, kbF4, "Strg+Ä")})});
    std::vector<std::string> rightEdge;
    run.terminal.PushEvent(TEvent::Key(0x0094, kbAltShift));  // Alt+ö
    run.Probe([&] {
        Show(*run.app);
        for (int y = 1; y <= 4; ++y) rightEdge.push_back(run.terminal.Utf8Cells(15, y, 1));
    });
    run.Key(KeyCodeOfChar('t'));
    run.app->Run();
    EXPECT_EQ(rightEdge, (std::vector<std::string>{"┐", "│", "│", "┘"}));
    EXPECT_EQ(run.app->Commands, std::vector<std::uint16_t>{cmTestOpen});
}

TEST(MenuBarTest, AnEmptyBarTakesNoKeyAndNoClick) {
    MemoryTerminal term;
    TTestApplication app(term);
    std::vector<std::string> log;
    auto* probe = DeskTop->Insert(std::make_unique<TProbe>(TRect(0, 0, 4, 1), 'p', &log, "p"));
    probe->Options |= ofSelectable;
    probe->Select();
    // The comma operator shows the program before the row is read, which lets the string be const.
    const std::string before = (Show(app), term.Utf8Row(0));
    for (std::uint16_t key : {kbF10, kbAltF, kbAltW}) {
        TEvent e = TEvent::Key(key);
        app.HandleEvent(e);
    }
    // Column 3 of row 0 is where the File title would be in the other tests. The event must come
    // back uncleared, and the log holds the three keys alone, in the order they were sent.
    TEvent click = TEvent::MouseEvent(evMouseDown, {3, 0});
    app.HandleEvent(click);
    EXPECT_EQ(log, (std::vector<std::string>{"p:key " + std::to_string(kbF10),
                                             "p:key " + std::to_string(kbAltF),
                                             "p:key " + std::to_string(kbAltW)}));
    EXPECT_EQ(click.What, evMouseDown);
    Show(app);
    EXPECT_EQ(term.Utf8Row(0), before);
    EXPECT_EQ(before, std::string(80, ' '));
}

}  // namespace

}  // namespace kalviron
