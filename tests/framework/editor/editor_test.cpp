// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "framework/editor/editor_fixture.h"
#include "kalviron/framework/controls/t_scroll_bar.h"
#include "kalviron/framework/editor/clipboard.h"
#include "kalviron/framework/editor/t_editor.h"
#include "kalviron/framework/editor/t_indicator.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_window.h"

namespace kalviron {

namespace {

// A wide character is one step of the cursor and two columns; a combining mark goes with its
// base; a byte that is not UTF-8 is a character of its own.
TEST_F(EditorTest, TheCursorStepsByCharacter) {
    // a, 日 (3 bytes, 2 columns), e with a combining acute (3 bytes, 1 column), an invalid byte,
    // an emoji (4 bytes, 2 columns), b.
    SetText(
        "a\xE6\x97\xA5"
        "e\xCC\x81\xFF\xF0\x9F\x98\x80"
        "b");
    const std::vector<std::pair<std::size_t, std::size_t>> stops{{0, 0}, {1, 1},  {4, 3}, {7, 4},
                                                                 {8, 5}, {12, 7}, {13, 8}};
    for (std::size_t i = 1; i < stops.size(); ++i) {
        Key(kbRight);
        Run();
        EXPECT_EQ(editor->CursorPos().Byte, stops[i].first) << "right, step " << i;
        EXPECT_EQ(editor->CursorColumn(), stops[i].second) << "right, step " << i;
        EXPECT_EQ(run.terminal.Cursor().Where, At(static_cast<int>(stops[i].second), 0));
    }
    for (std::size_t i = stops.size() - 1; i > 0; --i) {
        Key(kbLeft);
        Run();
        EXPECT_EQ(editor->CursorPos().Byte, stops[i - 1].first) << "left, step " << i;
    }
    EXPECT_EQ(editor->Indicator->Column, 0u);
}

// Up and Down keep the column aimed at, landing on the start of a wide character that covers it.
TEST_F(EditorTest, UpAndDownKeepTheColumn) {
    SetText("abcdefgh\n\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\nxy\n\tz");
    Key(kbRight, 0, 5);  // column 5
    Key(kbDown);
    Run();
    EXPECT_EQ(editor->CursorPos(), (TTextPos{1, 6})) << "語 covers columns 4 and 5";
    EXPECT_EQ(editor->CursorColumn(), 4u);
    Key(kbDown);
    Run();
    EXPECT_EQ(editor->CursorPos(), (TTextPos{2, 2})) << "a short line: its end";
    Key(kbDown);
    Run();
    EXPECT_EQ(editor->CursorPos(), (TTextPos{3, 0})) << "the tab covers columns 0 to 7";
    Key(kbUp, 0, 3);
    Run();
    EXPECT_EQ(editor->CursorPos(), (TTextPos{0, 5})) << "back to the column aimed at";
    Key(kbEnd);
    Key(kbDown, 0, 3);
    Key(kbEnd);
    Run();
    EXPECT_EQ(editor->CursorColumn(), 9u) << "a tab reaches the next multiple of eight";
    Key(kbCtrlHome);
    Run();
    EXPECT_EQ(editor->CursorPos(), (TTextPos{0, 0}));
    Key(kbCtrlEnd);
    Run();
    EXPECT_EQ(editor->CursorPos(), (TTextPos{3, 2}));
}

TEST_F(EditorTest, TypingAndDeletingAtLineEnds) {
    SetText("ab\r\ncd");
    Key(kbEnd);
    Key(kbDel);  // joins the lines
    Run();
    EXPECT_EQ(Bytes(), "abcd");
    Key(kbEnter);  // the text's own line end, though it has none left
    Run();
    EXPECT_EQ(Bytes(), "ab\r\ncd");
    EXPECT_EQ(editor->CursorPos(), (TTextPos{1, 0}));
    Key(kbBack);
    Run();
    EXPECT_EQ(Bytes(), "abcd");
    Type("\xE6\x97\xA5x");
    Run();
    EXPECT_EQ(Bytes(), "ab\xE6\x97\xA5xcd");
    Key(kbLeft);
    Key(kbBack);  // the whole wide character
    Run();
    EXPECT_EQ(Bytes(), "abxcd");
    Key(kbCtrlHome);
    Key(kbBack);  // nothing before the start
    Key(kbCtrlEnd);
    Key(kbDel);  // nothing after the end
    Run();
    EXPECT_EQ(Bytes(), "abxcd");
    Key(kbTab);  // a tab, not the next view of the window
    Run();
    EXPECT_EQ(Bytes(), "abxcd\t");
    EXPECT_TRUE(editor->GetState(sfFocused));
    Key(kbBack);
    Type("e\xCC\x81");  // a combining mark typed after its base
    Key(kbLeft);
    Run();
    EXPECT_EQ(editor->CursorPos().Byte, 5u) << "the mark went with its base";
}

// What is shown follows every edit, whether it changes one line, joins lines or takes back a
// selection.
TEST_F(EditorTest, TheScreenFollowsEveryEdit) {
    SetText("ab\ncd\nef");
    auto rows = [&] {
        return TextRow(0).substr(0, 6) + "|" + TextRow(1).substr(0, 6) + "|" +
               TextRow(2).substr(0, 6);
    };
    const struct {
        std::vector<TEvent> keys;
        std::string shown;
    } steps[] = {
        {test_support::TypedUtf8("x"), "xab   |cd    |ef    "},
        {{TEvent::Key(kbEnd), TEvent::Key(kbDel)}, "xabcd |ef    |      "},
        {{TEvent::Key(kbCtrlZ)}, "xab   |cd    |ef    "},
        {{TEvent::Key(kbDown), TEvent::Key(kbHome, kbShift)}, "xab   |cd    |ef    "},
        {test_support::TypedUtf8("Q"), "xab   |Q     |ef    "},
        {{TEvent::Key(kbBack), TEvent::Key(kbBack)}, "xab   |ef    |      "},
    };
    for (const auto& step : steps) {
        for (const TEvent& e : step.keys) run.terminal.PushEvent(e);
        Run();
        EXPECT_EQ(rows(), step.shown);
    }
}

TEST_F(EditorTest, TypingRunsUndoAsStepsAndRedoBack) {
    SetText("");
    Type("hello world");
    Key(kbEnter);
    Type("x");
    Key(kbBack);
    Key(kbBack);
    Run();
    EXPECT_EQ(Bytes(), "hello world");
    const std::vector<std::string> undone{"hello world\n", "hello world\nx", "hello world\n",
                                          "hello world",   "hello",          ""};
    // Alt+Backspace undoes as Ctrl+Z does: a tty suspends the program on Ctrl+Z.
    bool alt = false;
    for (const std::string& expected : undone) {
        Key(alt ? kbAltBack : kbCtrlZ);
        alt = !alt;
        Run();
        EXPECT_EQ(Bytes(), expected);
    }
    EXPECT_FALSE(editor->Modified());
    Key(kbCtrlZ);
    Run();
    EXPECT_EQ(run.terminal.BeepCount(), 1) << "nothing left to undo";
    for (auto it = undone.rbegin() + 1; it != undone.rend(); ++it) {
        Key(kbCtrlY);
        Run();
        EXPECT_EQ(Bytes(), *it);
    }
    Key(kbCtrlY);
    Run();
    EXPECT_EQ(Bytes(), "hello world");
    EXPECT_TRUE(editor->Modified());
    EXPECT_TRUE(editor->Indicator->Modified);
}

TEST_F(EditorTest, SelectionAndTheClipboard) {
    TClipboard clipboard;
    editor->Clipboard = &clipboard;
    SetText("one two\r\nthree");
    Key(kbRight, kbShift, 3);
    Key(kbCtrlC);
    Run();
    EXPECT_EQ(editor->SelectedText(), "one");
    EXPECT_EQ(clipboard.Text(), "one");
    Key(kbCtrlEnd);
    Key(kbCtrlV);
    Run();
    EXPECT_EQ(Bytes(), "one two\r\nthreeone");
    // Across a line end: the clipboard holds "\n", a paste makes it the text's own.
    Key(kbCtrlHome);
    Key(kbEnd);
    Key(kbRight, kbShift, 3);
    Key(kbShiftDel);
    Run();
    EXPECT_EQ(clipboard.Text(), "\nth");
    EXPECT_EQ(Bytes(), "one tworeeone");
    Key(kbShiftIns);
    Run();
    EXPECT_EQ(Bytes(), "one two\r\nthreeone");
    // Typing replaces the selection, Left ends it at its start.
    Key(kbHome, kbShift);
    Type("X");
    Key(kbCtrlA);
    Key(kbLeft);
    Run();
    EXPECT_EQ(Bytes(), "one two\r\nXreeone");
    EXPECT_FALSE(editor->HasSelection());
    EXPECT_EQ(editor->CursorPos(), (TTextPos{0, 0}));
}

TEST_F(EditorTest, MouseDragSelects) {
    SetText("first line\nsecond line\nthird");
    run.terminal.PushMouse(evMouseDown, At(6, 0));
    run.terminal.PushMouse(evMouseMove, At(3, 1));
    run.terminal.PushMouse(evMouseUp, At(3, 1));
    Run();
    EXPECT_EQ(editor->SelectedText(), "line\nsec");
    EXPECT_EQ(editor->CursorPos(), (TTextPos{1, 3}));
    run.terminal.PushMouseClick(At(30, 2));
    Run();
    EXPECT_FALSE(editor->HasSelection());
    EXPECT_EQ(editor->CursorPos(), (TTextPos{2, 5})) << "past a line's end: its end";
}

// A double click selects the word under the mouse, a word of any script; on no word, nothing.
TEST_F(EditorTest, DoubleClickSelectsAWord) {
    SetText("say h\xC3\xA9llo_2 now\n  \xE6\x97\xA5\xE6\x9C\xAC.");
    const struct {
        TPoint cell;
        std::string selected;
    } cases[] = {
        {{6, 0}, "h\xC3\xA9llo_2"},            // inside it
        {{4, 0}, "h\xC3\xA9llo_2"},            // on its first letter
        {{13, 0}, "now"},                      // on the last word
        {{3, 1}, "\xE6\x97\xA5\xE6\x9C\xAC"},  // on the right half of a wide character
        {{1, 1}, ""},                          // on blanks
        {{30, 0}, ""},                         // past the line's end
    };
    for (const auto& c : cases) {
        run.terminal.PushMouseClick(At(c.cell.x, c.cell.y));
        run.terminal.PushMouseClick(At(c.cell.x, c.cell.y), true);
        Run();
        EXPECT_EQ(editor->SelectedText(), c.selected) << c.cell.x << "," << c.cell.y;
    }
    Type("X");
    Run();
    EXPECT_EQ(Bytes(), "say h\xC3\xA9llo_2 nowX\n  \xE6\x97\xA5\xE6\x9C\xAC.");
}

// A paste from the terminal goes in whole, its line ends the text's own; the old CP437 text
// alone still pastes.
TEST_F(EditorTest, APasteFromTheTerminalKeepsItsLines) {
    SetText("ab\r\n");
    Key(kbRight);
    TEvent paste = TEvent::Pasted("xy");
    paste.Paste.Utf8 = "x\xE6\x97\xA5\ny\n";
    run.terminal.PushEvent(paste);
    Run();
    EXPECT_EQ(Bytes(), "ax\xE6\x97\xA5\r\ny\r\nb\r\n");
    EXPECT_EQ(editor->CursorPos(), (TTextPos{2, 0}));
    Key(kbCtrlZ);
    run.terminal.PushEvent(TEvent::Pasted("\x82"));  // é in CP437
    Run();
    EXPECT_EQ(Bytes(),
              "a\xC3\xA9"
              "b\r\n");
    TEvent cut = TEvent::Pasted("", true);
    cut.Paste.Utf8 = "partial";
    cut.Paste.Utf8Cut = true;
    run.terminal.PushEvent(cut);
    Run();
    EXPECT_EQ(Bytes(),
              "a\xC3\xA9"
              "b\r\n")
        << "a paste cut short is refused";
    EXPECT_EQ(run.terminal.BeepCount(), 1);
}

TEST_F(EditorTest, ScrollingFollowsTheCursorToTheLastLine) {
    std::string text;
    for (int i = 1; i <= 100; ++i) text += "line " + std::to_string(i) + "\n";
    SetText(text);  // 101 lines, the last empty
    Key(kbCtrlEnd);
    Key(kbUp);
    Run();
    EXPECT_EQ(editor->Delta.y, 101 - editor->Size.y);
    EXPECT_EQ(TextRow(editor->Size.y - 2).substr(0, 8), "line 100");
    EXPECT_EQ(editor->VScrollBar->Value, editor->Delta.y);
    Key(kbPgUp);
    Run();
    EXPECT_EQ(editor->CursorPos().Line, 99u - 9u);
    // The wheel scrolls the text, not the cursor.
    run.terminal.PushMouse(evMouseWheel, At(5, 5), mbWheelUp);
    Run();
    EXPECT_EQ(editor->Delta.y, 101 - editor->Size.y - 9 - TScroller::kWheelLines);
    EXPECT_EQ(editor->CursorPos().Line, 90u);
    // The bar moves the view.
    editor->VScrollBar->SetValue(0);
    Run();
    EXPECT_EQ(editor->Delta.y, 0);
    EXPECT_EQ(TextRow(0).substr(0, 6), "line 1");
}

TEST_F(EditorTest, TabsReachTheNextMultipleOfEight) {
    SetText("\tab\tc\n1234567\tx");
    EXPECT_EQ(TextRow(0).substr(0, 17), "        ab      c");
    EXPECT_EQ(TextRow(1).substr(0, 9), "1234567 x");
}

// A wide character cut by the view's edge shows as blanks; nothing of it reaches the view beside.
TEST_F(EditorTest, WideCharactersCutAtTheEdges) {
    const std::string wide = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";  // 日本語
    SetText("ab" + wide + "\n" + std::string(37, 'a') + wide + "\n" + wide + wide + wide);
    EXPECT_EQ(TextRow(0).substr(0, 11), "ab" + wide);
    EXPECT_EQ(TextRow(1).substr(37), " ") << "half of 日 would not fit";
    // The column right of the text (the scroll bar's) is as it is beside plain text.
    auto column = [&] {
        run.app->FlushScreen();
        std::string cells;
        for (int y = 0; y < 3; ++y) {
            const TPoint right = editor->MakeGlobal({editor->Size.x, y});
            cells += run.terminal.Utf8Cells(right.x, right.y, 1);
        }
        return cells;
    };
    const std::string besideWide = column();
    editor->ScrollTo(3, 0);
    EXPECT_EQ(TextRow(0).substr(0, 7), " \xE6\x9C\xAC\xE8\xAA\x9E") << "the right half of 日";
    SetText("ab\n" + std::string(43, 'a') + "\nabc");
    EXPECT_EQ(column(), besideWide);
}

TEST_F(EditorTest, ALongLineScrollsSideways) {
    SetText(std::string(60, 'a') + "Z");
    Key(kbEnd);
    Run();
    EXPECT_EQ(editor->Delta.x, 61 - editor->Size.x + 1);
    EXPECT_EQ(TextRow(0).substr(static_cast<std::size_t>(editor->Size.x - 2), 1), "Z");
    Key(kbHome);
    Run();
    EXPECT_EQ(editor->Delta.x, 0);
}

// The editor's commands follow what applies while it has the focus, and go with the focus.
TEST_F(EditorTest, CommandsFollowTheEditor) {
    TClipboard clipboard;
    editor->Clipboard = &clipboard;
    SetText("text");
    Run();
    ASSERT_TRUE(editor->GetState(sfFocused));
    auto enabled = [](std::initializer_list<std::uint16_t> commands) {
        std::string s;
        for (std::uint16_t c : commands) s += TView::CommandEnabled(c) ? '+' : '-';
        return s;
    };
    EXPECT_EQ(enabled({cmCut, cmCopy, cmPaste, cmUndo, cmRedo, cmFind, cmSave}), "-----++");
    Key(kbRight, kbShift);
    Key(kbCtrlC);
    Run();
    EXPECT_EQ(enabled({cmCut, cmCopy, cmPaste, cmUndo, cmRedo}), "+++--");
    Key(kbCtrlV);
    Key(kbCtrlZ);
    Run();
    EXPECT_EQ(enabled({cmCut, cmCopy, cmPaste, cmUndo, cmRedo}), "--+-+");
    // Another window takes the focus: the commands go.
    DeskTop->Insert(std::make_unique<TWindow>(TRect(10, 5, 40, 15), "other", 2));
    Run();
    EXPECT_FALSE(editor->GetState(sfFocused));
    EXPECT_EQ(enabled({cmCut, cmCopy, cmPaste, cmRedo, cmFind, cmSave, cmSaveAs}), "-------");
    editor->SetText("unfocused");  // does not speak for the commands
    EXPECT_FALSE(TView::CommandEnabled(cmFind));
    window->Select();
    Run();
    EXPECT_EQ(enabled({cmSelectAll, cmFind, cmSave, cmSaveAs}), "++++");
}

// The indicator in the window's bottom frame row shows the line and column, and "*" once the
// text differs from the file's.
TEST_F(EditorTest, TheIndicatorShowsWhereTheCursorIs) {
    SetText("one\ntwo \xE6\x97\xA5x");
    Key(kbDown);
    Key(kbEnd);
    Run();
    run.app->FlushScreen();
    const TPoint at = window->Indicator->MakeGlobal({0, 0});
    EXPECT_EQ(at, window->MakeGlobal({2, window->Size.y - 1}));
    EXPECT_EQ(run.terminal.Utf8Cells(at.x, at.y, 14),
              "\u2550\u2550\u2550\u2550\u2550\u2550 2:8 \u2550\u2550\u2550");
    Type("!");
    Run();
    EXPECT_EQ(run.terminal.Utf8Cells(at.x, at.y, 14),
              "*\u2550\u2550\u2550\u2550\u2550 2:9 \u2550\u2550\u2550");
}

// Ctrl+Left and Ctrl+Right go by word, across line ends.
TEST_F(EditorTest, WordByWord) {
    SetText("one, two\n  three");
    const TTextPos rightStops[] = {{0, 5}, {0, 8}, {1, 0}, {1, 2}, {1, 7}};
    for (const TTextPos& at : rightStops) {
        Key(kbCtrlRight);
        Run();
        EXPECT_EQ(editor->CursorPos(), at);
    }
    const TTextPos leftStops[] = {{1, 2}, {1, 0}, {0, 8}, {0, 5}, {0, 0}};
    for (const TTextPos& at : leftStops) {
        Key(kbCtrlLeft);
        Run();
        EXPECT_EQ(editor->CursorPos(), at);
    }
}

}  // namespace

}  // namespace kalviron
