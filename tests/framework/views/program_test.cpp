// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kalviron/framework/views/t_application.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_menu_bar.h"
#include "kalviron/framework/views/t_program.h"
#include "kalviron/framework/views/t_status_line.h"
#include "support/test_views.h"

namespace kalviron {

using namespace test_support;

namespace {

TEvent Next(TProgram& app) {
    TEvent e;
    app.GetEvent(e);
    return e;
}

TEST(StatusLineTest, F1ComesOutAsTheHelpCommandOtherKeysUnchanged) {
    MemoryTerminal term;
    TTestApplication app(term);
    term.PushKey(kbF1);
    term.PushKey(kbF2);
    term.PushText("a");
    TEvent e = Next(app);
    EXPECT_EQ(e.What, evCommand);
    EXPECT_EQ(e.Message.Command, cmHelp);
    e = Next(app);
    EXPECT_EQ(e.What, evKeyDown);
    EXPECT_EQ(e.KeyDown.KeyCode, kbF2);
    e = Next(app);
    EXPECT_EQ(e.KeyDown.KeyCode, 0x1E61);
    // A key put back by a view is translated as well.
    TEvent again = TEvent::Key(kbF1);
    app.PutEvent(again);
    EXPECT_EQ(Next(app).Message.Command, cmHelp);
}

TEST(StatusLineTest, AClickOnAnItemGivesItsCommandElsewhereNothing) {
    MemoryTerminal term;
    TTestApplication app(term);
    term.PushMouseClick({4, 24});   // on " F1 Help "
    term.PushMouseClick({20, 24});  // on the empty rest of the line
    // Pressed on the item, let go off it: no command.
    term.PushMouse(evMouseDown, {2, 24});
    term.PushMouse(evMouseMove, {30, 24});
    term.PushMouse(evMouseUp, {30, 24});
    term.PushMouseClick({4, 10});  // the desktop: passed on as it is
    TEvent e = Next(app);
    EXPECT_EQ(e.What, evCommand);
    EXPECT_EQ(e.Message.Command, cmHelp);
    EXPECT_EQ(Next(app).What, evNothing);  // the status line kept the up of each
    EXPECT_EQ(Next(app).What, evNothing);
    EXPECT_EQ(Next(app).What, evMouseDown);
    EXPECT_EQ(Next(app).What, evMouseUp);
}

TEST(StatusLineTest, TheDefinitionFollowsTheFocusedHelpContext) {
    MemoryTerminal term;
    TTestApplication app(term);
    // Replace the status line by one with two definitions.
    std::unique_ptr<TView> old = app.Delete(StatusLine);
    StatusLine = app.Insert(std::make_unique<TStatusLine>(
        TRect(0, 24, 80, 25),
        NewStatusDef(
            0, 9, NewStatusKey("~F1~ Help", kbF1, cmHelp),
            NewStatusDef(
                10, 20, NewStatusKey("~F5~ Zoom", kbF5, cmZoom, NewStatusKey("", kbF6, cmNext))))));
    auto v = std::make_unique<TProbe>(TRect(0, 0, 5, 1), 'v');
    v->Options |= ofSelectable;
    v->HelpCtx = 15;
    TProbe* focused = DeskTop->Insert(std::move(v));
    term.PushKey(kbF1);
    term.PushKey(kbF6);
    term.SetExhaustionHandler([] {});
    EXPECT_EQ(app.GetHelpCtx(), 15);
    TEvent e = Next(app);
    EXPECT_EQ(e.What, evKeyDown);                  // F1 means nothing in context 15
    EXPECT_EQ(Next(app).Message.Command, cmNext);  // a key without text works too
    Next(app);                                     // waits: the screen is shown
    EXPECT_EQ(term.Utf8Cells(0, 24, 12), " F5 Zoom    ");
    focused->HelpCtx = 3;
    app.Idle();
    Show(app);
    EXPECT_EQ(term.Utf8Cells(0, 24, 12), " F1 Help    ");
}

struct SizeCase {
    TPoint Size;
    TRect DeskTop;
    TRect StatusLine;
};

TEST(ResizeTest, TheStandardViewsFollowTheScreenFixedViewsStay) {
    MemoryTerminal term;
    TTestApplication app(term);
    auto* notice = app.Insert(std::make_unique<TProbe>(TRect(40, 24, 80, 25), 'N'));
    auto* onDesk = DeskTop->Insert(std::make_unique<TProbe>(TRect(6, 2, 10, 4), 'F'));
    Show(app);
    const std::string first = term.Utf8Screen();
    term.SetExhaustionHandler([] {});

    const SizeCase cases[] = {
        {{40, 10}, {0, 1, 40, 9}, {0, 9, 40, 10}}, {{100, 30}, {0, 1, 100, 29}, {0, 29, 100, 30}},
        {{1, 1}, {0, 1, 1, 1}, {0, 0, 1, 1}},      {{0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {{3, 2}, {0, 1, 3, 1}, {0, 1, 3, 2}},      {{80, 25}, {0, 1, 80, 24}, {0, 24, 80, 25}},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Size.x) + "x" + std::to_string(c.Size.y));
        term.Resize(c.Size);
        term.PushEvent(TEvent::Command(700));
        EXPECT_EQ(Next(app).Message.Command, 700);  // the size change itself is not returned
        Show(app);
        EXPECT_EQ(app.Size, c.Size);
        EXPECT_EQ(app.Screen().Size(), c.Size);
        EXPECT_EQ(DeskTop->GetBounds(), c.DeskTop);
        EXPECT_EQ(StatusLine->GetBounds(), c.StatusLine);
        EXPECT_EQ(notice->GetBounds(), TRect(40, 24, 80, 25));
        EXPECT_EQ(onDesk->GetBounds(), TRect(6, 2, 10, 4));
    }
    EXPECT_EQ(term.Utf8Screen(), first);
}

TEST(ResizeTest, SmallerAndLargerScreensAreDrawnWhole) {
    MemoryTerminal term;
    TTestApplication app(term);
    DeskTop->Insert(std::make_unique<TProbe>(TRect(2, 1, 6, 2), 'F'));
    term.SetExhaustionHandler([] {});
    term.Resize({12, 4});
    term.PushEvent(TEvent::Command(700));
    Next(app);
    Show(app);
    EXPECT_EQ(term.Utf8Screen(),
              "            \n"
              "░░░░░░░░░░░░\n"
              "░░FFFF░░░░░░\n"
              " F1 Help    ");
    term.Resize({90, 30});
    term.PushEvent(TEvent::Command(700));
    Next(app);
    Show(app);
    EXPECT_EQ(term.Utf8Row(28), Repeat("░", 90));
    EXPECT_EQ(term.Utf8Row(29), " F1 Help " + std::string(81, ' '));
    term.Resize({1, 1});
    term.PushEvent(TEvent::Command(700));
    Next(app);
    Show(app);
    EXPECT_EQ(term.Utf8Screen(), " ");  // the status line's blank: "F1 Help" does not fit
}

// Every cell's character and attribute, so that "the same screen" means cell for cell.
std::vector<TScreenCell> Cells(const MemoryTerminal& term) {
    std::vector<TScreenCell> cells;
    for (int y = 0; y < term.Size().y; ++y) {
        for (int x = 0; x < term.Size().x; ++x) {
            cells.push_back({static_cast<std::uint8_t>(term.CharAt(x, y)), term.AttrAt(x, y)});
        }
    }
    return cells;
}

// An application that needs 80 by 25, with a view of its own on the desktop and the cursor on.
class MinimumSize : public ::testing::Test {
  protected:
    MinimumSize() {
        term.SetExhaustionHandler([] {});
        auto v = std::make_unique<TProbe>(TRect(70, 20, 78, 22), 'F');
        v->Options |= ofSelectable;
        field = DeskTop->Insert(std::move(v));
        field->ShowCursor();
        app.SetMinimumSize({80, 25}, {kbAltX});
        Show(app);
        first = Cells(term);
    }
    // The next event the program returns, evNothing when the script ran out first.
    TEvent NextAfter(TPoint size) {
        term.Resize(size);
        TEvent e = Next(app);
        app.RetryInput();
        return e;
    }

    MemoryTerminal term;
    TTestApplication app{term};
    TProbe* field = nullptr;
    std::vector<TScreenCell> first;
};

TEST_F(MinimumSize, BelowItOnlyANoticeShowsAndTheScreenComesBackCellForCell) {
    struct Case {
        TPoint Size;
        std::vector<std::string> Rows;  // the notice's rows, centred ("" for none shown)
    };
    const std::string wide = "This program needs a terminal of at least 80 columns and 25 lines.";
    const Case cases[] = {
        {{79, 25}, {"This program needs a terminal", "of at least 80 columns and 25 lines."}},
        {{80, 24}, {"This program needs a terminal", "of at least 80 columns and 25 lines."}},
        {{20, 5},
         {"This program needs a", "terminal", "of at least 80", "columns and 25", "lines."}},
        {{12, 2}, {"This program", "needs a"}},
        {{0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Size.x) + "x" + std::to_string(c.Size.y));
        EXPECT_EQ(NextAfter(c.Size).What, evNothing) << "nothing while too small";
        EXPECT_TRUE(app.TooSmall());
        EXPECT_EQ(app.Size, (TPoint{80, 25})) << "laid out as before";
        EXPECT_FALSE(term.Cursor().Visible);
        const int top = (c.Size.y - static_cast<int>(c.Rows.size())) / 2;
        for (int y = 0; y < c.Size.y; ++y) {
            const int i = y - top;
            std::string expected;
            if (i >= 0 && i < static_cast<int>(c.Rows.size())) {
                expected = c.Rows[static_cast<std::size_t>(i)];
            }
            const std::size_t left = (static_cast<std::size_t>(c.Size.x) - expected.size()) / 2;
            std::string row(static_cast<std::size_t>(c.Size.x), ' ');
            row.replace(left, expected.size(), expected);
            EXPECT_EQ(term.Utf8Row(y), row) << "row " << y;
            for (int x = 0; x < c.Size.x; ++x) EXPECT_EQ(term.AttrAt(x, y), 0x07);
        }
        term.PushKey(kbF2);
        term.PushMouseClick({74, 21});
        term.Resize({80, 25});
        term.PushKey(kbF3);
        EXPECT_EQ(Next(app).KeyDown.KeyCode, kbF3) << "the key and the click went";
        Show(app);
        EXPECT_TRUE(Cells(term) == first) << "the screen as it was, cell for cell";
        EXPECT_TRUE(term.Cursor().Visible);
    }
    // At and above the minimum nothing changes.
    term.Resize({100, 30});
    term.PushKey(kbF3);
    EXPECT_EQ(Next(app).KeyDown.KeyCode, kbF3);
    EXPECT_FALSE(app.TooSmall());
    EXPECT_EQ(app.Size, (TPoint{100, 30}));
    EXPECT_EQ(DeskTop->GetBounds(), TRect(0, 1, 100, 29));
}

// An end key while too small ends every modal loop running, for good; other keys are not taken
// and queued events wait.
TEST_F(MinimumSize, AnEndKeyWhileTooSmallEndsTheProgram) {
    TEvent queued = TEvent::Command(700);
    app.PutEvent(queued);
    term.Resize({40, 10});
    term.PushKey(kbEsc);
    term.PushKey(kbAltX);
    term.PushKey(kbF2);  // never read
    auto modal = std::make_unique<TGroup>(TRect(5, 5, 20, 10));
    EXPECT_EQ(DeskTop->ExecView(modal.get()), cmCancel);
    EXPECT_TRUE(app.EventsEnded());
    EXPECT_EQ(term.PendingEvents(), 1u);
    app.RetryInput();
    EXPECT_TRUE(app.EventsEnded()) << "ended, not just out of input";
    EXPECT_EQ(Next(app).What, evNothing);
    EXPECT_FALSE(app.EventPending());
}

// Input that ends while the terminal is too small ends every loop, even with events queued:
// they are for a screen that can no longer come back.
TEST_F(MinimumSize, TheEndOfInputWhileTooSmallEndsEveryLoop) {
    EXPECT_EQ(NextAfter({40, 10}).What, evNothing);
    TEvent queued = TEvent::Command(700);
    app.PutEvent(queued);
    term.PushKey(kbF2);
    app.RetryInput();
    EXPECT_EQ(Next(app).What, evNothing) << "the key went; input ended again";
    EXPECT_TRUE(app.EventsEnded());
    auto modal = std::make_unique<TGroup>(TRect(5, 5, 20, 10));
    EXPECT_EQ(DeskTop->ExecView(modal.get()), cmCancel);
}

TEST(ProgramTest, TheCursorIsTheFocusedViewsWhenItShows) {
    MemoryTerminal term;
    TTestApplication app(term);
    auto v = std::make_unique<TProbe>(TRect(10, 5, 20, 6), 'i');
    v->Options |= ofSelectable;
    TProbe* input = DeskTop->Insert(std::move(v));
    input->SetCursor(3, 0);
    Show(app);
    EXPECT_FALSE(term.Cursor().Visible);
    EXPECT_EQ(term.Cursor().Where, (TPoint{13, 6}));  // placed there all the same
    input->ShowCursor();
    input->BlockCursor();
    Show(app);
    EXPECT_TRUE(term.Cursor().Visible);
    EXPECT_TRUE(term.Cursor().Insert);
    EXPECT_EQ(term.Cursor().Where, (TPoint{13, 6}));
    input->NormalCursor();  // back to the underline shape
    Show(app);
    EXPECT_TRUE(term.Cursor().Visible);
    EXPECT_FALSE(term.Cursor().Insert);
    input->BlockCursor();
    // Covered by a view in front, or outside its view: not shown.
    auto* cover = app.Insert(std::make_unique<TProbe>(TRect(12, 6, 14, 7), 'c'));
    Show(app);
    EXPECT_FALSE(term.Cursor().Visible);
    cover->Hide();
    input->SetCursor(10, 0);
    Show(app);
    EXPECT_FALSE(term.Cursor().Visible);
}

TEST(ProgramTest, TheScreenIsShownOnlyBeforeWaitingAndOnlyWhenChanged) {
    MemoryTerminal term;
    TTestApplication app(term);
    EXPECT_EQ(term.FlushCount(), 0);
    term.PushKey(kbF2);
    term.PushKey(kbF3);
    Next(app);
    Next(app);
    EXPECT_EQ(term.FlushCount(), 0);  // events were pending
    term.SetExhaustionHandler([] {});
    Next(app);
    EXPECT_EQ(term.FlushCount(), 1);
    app.FlushScreen();
    EXPECT_EQ(term.FlushCount(), 1);  // nothing changed
    DeskTop->DrawView();
    app.FlushScreen();
    EXPECT_EQ(term.FlushCount(), 2);
}

TEST(ProgramTest, DestroyingTheProgramClearsTheGlobals) {
    MemoryTerminal term;
    {
        TTestApplication app(term);
        EXPECT_EQ(Application, &app);
        EXPECT_NE(DeskTop, nullptr);
        EXPECT_NE(StatusLine, nullptr);
        EXPECT_NE(MenuBar, nullptr);
        DeskTop->Insert(std::make_unique<TProbe>(TRect(0, 0, 3, 3), 'x'));
    }
    EXPECT_EQ(Application, nullptr);
    EXPECT_EQ(DeskTop, nullptr);
    EXPECT_EQ(StatusLine, nullptr);
    EXPECT_EQ(MenuBar, nullptr);
}

using StandardViewsDeathTest = ::testing::Test;

// Reaching a standard view that is not there stops with a message that says where it comes from,
// before the views are made as after the program is gone; never a fault inside the framework.
TEST_F(StandardViewsDeathTest, UsingAViewThatIsNotThereStopsNamingInitViews) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    MemoryTerminal term;
    const auto before = [&term](auto use) {
        TApplication app(term);  // InitViews() not called yet
        use();
    };
    const auto after = [&term](auto use) {
        { TTestApplication app(term); }
        use();
    };
    const auto useDeskTop = [] {
        DeskTop->Insert(std::make_unique<TProbe>(TRect(0, 0, 3, 3), 'x'));
    };
    const auto useStatusLine = [] { StatusLine->Update(); };
    const auto useMenuBar = [] { MenuBar->DrawView(); };
    const std::string made =
        " used while there is none: the program makes it in InitViews\\(\\) \\(through ";
    EXPECT_DEATH(before(useDeskTop), "Run-time error: DeskTop" + made + "InitDeskTop\\(\\)\\)");
    EXPECT_DEATH(after(useDeskTop), "DeskTop" + made);
    EXPECT_DEATH(before(useStatusLine), "StatusLine" + made + "InitStatusLine\\(\\)\\)");
    EXPECT_DEATH(after(useMenuBar), "MenuBar" + made + "InitMenuBar\\(\\)\\)");
    // Without a call through it, an empty handle is just a null pointer to ask about.
    before([] {
        EXPECT_EQ(DeskTop, nullptr);
        EXPECT_EQ(StatusLine.get(), nullptr);
    });
}

TEST(ProgramTest, AltDigitSelectsTheWindowOfThatNumber) {
    MemoryTerminal term;
    TTestApplication app(term);
    // Stands for a numbered window: it takes the broadcast that names its number.
    struct TNumbered : TView {
        TNumbered(const TRect& r, int n) : TView(r), N(n) {
            Options |= ofSelectable;
            EventMask |= evBroadcast;
        }
        void HandleEvent(TEvent& e) override {
            if (e.What == evBroadcast && e.Message.Command == cmSelectWindowNum &&
                e.Message.InfoLong == N) {
                Select();
                ClearEvent(e);
            }
        }
        int N;
    };
    auto* one = DeskTop->Insert(std::make_unique<TNumbered>(TRect(0, 0, 5, 5), 1));
    auto* two = DeskTop->Insert(std::make_unique<TNumbered>(TRect(6, 0, 10, 5), 2));
    EXPECT_EQ(DeskTop->Current, two);
    TEvent alt1 = TEvent::Key(kbAlt1);
    app.HandleEvent(alt1);
    EXPECT_EQ(alt1.What, evNothing);
    EXPECT_EQ(DeskTop->Current, one);
    TEvent alt5 = TEvent::Key(kbAlt5);  // no such window: the key goes on
    app.HandleEvent(alt5);
    EXPECT_EQ(alt5.What, evKeyDown);
}

TEST(ProgramTest, GetEventMakesTheViewsShouldNobodyHave) {
    MemoryTerminal term;
    TApplication app(term);
    EXPECT_EQ(DeskTop, nullptr);
    EXPECT_TRUE(app.Subviews().empty());
    term.PushKey(kbF2);
    term.PushKey(kbF3);
    const TEvent first = Next(app);
    EXPECT_EQ(first.What, evKeyDown);
    EXPECT_EQ(first.KeyDown.KeyCode, kbF2);
    ASSERT_NE(DeskTop, nullptr);
    ASSERT_NE(StatusLine, nullptr);
    ASSERT_NE(MenuBar, nullptr);
    // The standard views, in the order InitViews makes them, each in its place, drawn.
    const std::vector<TView*> made = {DeskTop, StatusLine, MenuBar};
    EXPECT_EQ(app.Subviews(), made);
    EXPECT_EQ(DeskTop->GetBounds(), TRect(0, 1, 80, 24));
    EXPECT_EQ(StatusLine->GetBounds(), TRect(0, 24, 80, 25));
    EXPECT_EQ(MenuBar->GetBounds(), TRect(0, 0, 80, 1));
    Show(app);
    EXPECT_EQ(term.Utf8Cells(0, 24, 12), " Alt-X Exit ");
    // Made once: the next event makes nothing more.
    EXPECT_EQ(Next(app).KeyDown.KeyCode, kbF3);
    EXPECT_EQ(app.Subviews(), made);
}

}  // namespace

}  // namespace kalviron
