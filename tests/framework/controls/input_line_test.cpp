// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/controls/controls_fixture.h"
#include "kalviron/framework/controls/stream_types.h"
#include "kalviron/framework/controls/t_button.h"
#include "kalviron/framework/controls/t_input_line.h"
#include "kalviron/framework/streams/t_memory_stream.h"
#include "kalviron/framework/terminal/keys.h"
#include "support/typed_utf8.h"

namespace kalviron {

namespace {

using test_support::TypedUtf8;

// Builds a counted string in a buffer of `size` bytes: the length byte, the text, then 0xAA as
// filler. Record("ab", 6) gives 2, 'a', 'b', 0xAA, 0xAA, 0xAA. The length byte counts the whole
// text even where the copy is cut to the buffer. `size` must be at least 1, since the length byte
// is written unconditionally.
std::vector<std::uint8_t> Record(std::string_view text, std::size_t size) {
    std::vector<std::uint8_t> rec(size, 0xAA);
    rec[0] = static_cast<std::uint8_t>(text.size());
    std::memcpy(rec.data() + 1, text.data(), std::min(text.size(), size - 1));
    return rec;
}

// The cast to an unsigned byte keeps a character above 0x7F from turning negative where char is
// signed.
TEvent Typed(char c) {
    return TEvent::Key(KeyCodeOfChar(static_cast<std::uint8_t>(c)));
}
TEvent Shifted(std::uint16_t key) {
    return TEvent::Key(key, kbLeftShift);
}

// Makes one key event per byte, so it suits ASCII text; characters that take several bytes in
// UTF-8 go through TypedUtf8 instead.
std::vector<TEvent> Typing(std::string_view s) {
    std::vector<TEvent> keys;
    for (char c : s) keys.push_back(Typed(c));
    return keys;
}

// These operators let a script be written as a chain. The left operand is taken by value, so `abc
// + kbHome` leaves `abc` as it was for the next case. A chain must start with a vector: two bare
// key codes side by side would simply be added as numbers.
std::vector<TEvent> operator+(std::vector<TEvent> a, const std::vector<TEvent>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<TEvent> operator+(std::vector<TEvent> a, std::uint16_t key) {
    a.push_back(TEvent::Key(key));
    return a;
}
std::vector<TEvent> operator+(std::vector<TEvent> a, const TEvent& e) {
    a.push_back(e);
    return a;
}

// `line` points into the current dialog, so after Restart() it is stale until AddLine() sets it
// again.
class InputLineTest : public ControlsTest {
  protected:
    // The line starts at column 2, row 2 of the dialog. Its first and last columns are kept for
    // the scroll arrows, so a width of 8 shows six characters of text.
    TInputLine* AddLine(int width, int maxLen) {
        line = Add(std::make_unique<TInputLine>(TRect(2, 2, 2 + width, 3), maxLen));
        return line;
    }
    // What the line holds after some events: its text, cursor and selection, and the beeps the
    // events made.
    struct LineAfter {
        std::string data;
        // Positions are offsets into the text, and selEnd is one past the last selected character:
        // "abc" with its last two characters selected has 1 and 3. Equal values mean that nothing
        // is selected.
        int curPos, selStart, selEnd;
        int beeps;
    };
    // Works once per application, since Run() uses up its input. The checkpoint captures locals by
    // reference, which holds because Run() plays it before this method returns.
    void ExpectLineAfter(const std::vector<TEvent>& events, const LineAfter& want) {
        // The counter belongs to the terminal, which outlives Restart(), so beeps are counted from
        // here and not from zero.
        const int beepsBefore = term.BeepCount();
        Keys(events);
        Check([&] {
            EXPECT_EQ(line->Data, want.data);
            EXPECT_EQ(line->CurPos, want.curPos);
            EXPECT_EQ(line->SelStart, want.selStart);
            EXPECT_EQ(line->SelEnd, want.selEnd);
            EXPECT_EQ(term.BeepCount(), beepsBefore + want.beeps);
        });
        Run();
        // A checkpoint that was never reached would leave its probe in the list. Without this
        // line, a run that ended early would pass with its expectations unchecked.
        EXPECT_TRUE(app->Probes.empty());
    }
    TInputLine* line = nullptr;
};

// One row of the editing table: the keys go to an empty line of the given MaxLen, and the other
// fields are what it must hold afterwards.
struct EditCase {
    const char* name;
    int maxLen;
    std::vector<TEvent> keys;
    const char* data;
    int curPos;
    int selStart;
    int selEnd;
};

// Covers the text, cursor and selection after each key sequence. Beeps are not looked at here,
// though some rows have characters refused; the tests of refused characters further down count
// them.
TEST_F(InputLineTest, EditingKeys) {
    const std::vector<TEvent> abc = Typing("abc");
    // For "insert in the middle" the cursor goes 3, 2, 1, the X lands at 1 and the cursor ends at
    // 2. For the shrinking selection the fixed end stays at 3 while the cursor goes to 1 and back
    // to 2, which leaves 2 to 3. Overwriting with "a" selected takes out just that character: the
    // result is "Zbc", not "Zc".
    const EditCase cases[] = {
        {"typing inserts", 10, abc, "abc", 3, 0, 0},
        {"insert in the middle", 10, abc + kbLeft + kbLeft + Typed('X'), "aXbc", 2, 0, 0},
        {"home then insert", 10, abc + kbHome + Typed('X'), "Xabc", 1, 0, 0},
        {"left stops at the start", 10, abc + kbHome + kbLeft, "abc", 0, 0, 0},
        {"right stops at the end", 10, abc + kbRight, "abc", 3, 0, 0},
        {"end after home", 10, abc + kbHome + kbEnd, "abc", 3, 0, 0},
        {"del at the cursor", 10, abc + kbHome + kbDel, "bc", 0, 0, 0},
        {"del at the end does nothing", 10, abc + kbDel, "abc", 3, 0, 0},
        {"backspace", 10, abc + kbBack, "ab", 2, 0, 0},
        {"backspace at the start does nothing", 10, abc + kbHome + kbBack, "abc", 0, 0, 0},
        {"overwrite after Ins", 10, abc + kbIns + kbHome + Typing("XY"), "XYc", 2, 0, 0},
        {"overwrite at the end appends", 10, abc + kbIns + Typing("de"), "abcde", 5, 0, 0},
        {"Ins twice inserts again", 10, abc + kbIns + kbIns + kbHome + Typed('X'), "Xabc", 1, 0, 0},
        {"never beyond MaxLen", 5, Typing("abcdefgh"), "abcde", 5, 0, 0},
        {"full: inserting in the middle is refused", 5, Typing("abcde") + kbHome + Typed('X'),
         "abcde", 0, 0, 0},
        {"full: overwriting still works", 5, Typing("abcde") + kbIns + kbHome + Typed('X'), "Xbcde",
         1, 0, 0},
        {"MaxLen 0 takes nothing", 0, abc, "", 0, 0, 0},
        {"shift+left selects", 10, abc + Shifted(kbLeft) + Shifted(kbLeft), "abc", 1, 1, 3},
        {"shift+left then shift+right shrinks", 10,
         abc + Shifted(kbLeft) + Shifted(kbLeft) + Shifted(kbRight), "abc", 2, 2, 3},
        {"shift+home selects to the start", 10, abc + Shifted(kbHome), "abc", 0, 0, 3},
        {"shift+end from the start", 10, abc + kbHome + kbRight + Shifted(kbEnd), "abc", 3, 1, 3},
        {"a plain move drops the selection", 10, abc + Shifted(kbHome) + kbRight, "abc", 1, 0, 0},
        {"typing replaces the selection", 10, abc + Shifted(kbLeft) + Shifted(kbLeft) + Typed('Z'),
         "aZ", 2, 0, 0},
        {"overwrite replaces a selection without eating more", 10,
         abc + kbIns + kbHome + Shifted(kbRight) + Typed('Z'), "Zbc", 1, 0, 0},
        {"del deletes the selection", 10, abc + Shifted(kbHome) + kbDel, "", 0, 0, 0},
        {"backspace deletes the selection", 10, abc + kbHome + Shifted(kbRight) + kbBack, "bc", 0,
         0, 0},
        {"a full line takes a character replacing its selection", 3,
         abc + Shifted(kbLeft) + Typed('Z'), "abZ", 3, 0, 0},
        {"ctrl+left by words", 20, Typing("ab cd") + kbCtrlLeft, "ab cd", 3, 0, 0},
        {"ctrl+left twice", 20, Typing("ab cd") + kbCtrlLeft + kbCtrlLeft, "ab cd", 0, 0, 0},
        {"ctrl+right by words", 20, Typing("ab cd") + kbHome + kbCtrlRight, "ab cd", 3, 0, 0},
        {"ctrl+y clears", 10, abc + kbCtrlY, "", 0, 0, 0},
        {"CP437 graphics are printable", 10, std::vector<TEvent>{TEvent::Key(0x00B0)}, "\xB0", 1, 0,
         0},
        {"alt keys and function keys are no text", 10, abc + kbAltQ + kbF2 + kbUp + kbDown, "abc",
         3, 0, 0},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh application, dialog and line also bring back insert mode, so a row that pressed
        // Ins does not affect the next one.
        Restart();
        AddLine(20, c.maxLen);
        Keys(c.keys);
        Check([&] {
            EXPECT_EQ(line->Data, c.data);
            EXPECT_EQ(line->CurPos, c.curPos);
            EXPECT_EQ(line->SelStart, c.selStart);
            EXPECT_EQ(line->SelEnd, c.selEnd);
            EXPECT_LE(static_cast<int>(line->Data.size()), line->MaxLen);
        });
        Run();
        EXPECT_TRUE(app->Probes.empty());
    }
}

// The cursor flags read the other way round from the typing mode: they are clear while typing
// inserts and set after Ins, when typing overwrites.
TEST_F(InputLineTest, CursorShapeShowsTheMode) {
    AddLine(20, 10);
    Check([&] {
        EXPECT_TRUE(term.Cursor().Visible);
        EXPECT_FALSE(term.Cursor().Insert);
        // Column 0 is the left arrow column, so an empty line has its cursor in column 1.
        EXPECT_EQ(term.Cursor().Where, At(line, 1, 0));
    });
    Key(kbIns);
    term.PushText("ab");
    Check([&] {
        EXPECT_TRUE(line->GetState(sfCursorIns));
        EXPECT_TRUE(term.Cursor().Insert);
        // Two characters typed: column 1 + 2.
        EXPECT_EQ(term.Cursor().Where, At(line, 3, 0));
    });
    Run();
    EXPECT_TRUE(app->Probes.empty());
}

// The cursor's column is 1 + CurPos - FirstPos, and the line scrolls as far as it must to keep
// that within its eight columns.
TEST_F(InputLineTest, LongTextScrollsWithArrows) {
    AddLine(8, 20);  // six columns of text between the arrow columns
    term.PushText("abcdefghij");
    Check([&] {
        // With the cursor at 10, FirstPos 4 puts it in column 7, the last one. The text to the
        // left is hidden, so the left arrow shows; nothing follows "j", so the right one does not.
        EXPECT_EQ(line->FirstPos, 4);
        EXPECT_EQ(Text(line, 0, 0, 8), "◄efghij ");
        EXPECT_EQ(Attr(line, 0, 0), DialogAttr(21));
        EXPECT_EQ(term.Cursor().Where, At(line, 7, 0));
    });
    Key(kbHome);
    Check([&] {
        EXPECT_EQ(line->FirstPos, 0);
        EXPECT_EQ(Text(line, 0, 0, 8), " abcdef►");
        EXPECT_EQ(Attr(line, 7, 0), DialogAttr(21));
        EXPECT_EQ(Attr(line, 1, 0), DialogAttr(19));
    });
    // Right past the shown part scrolls by one.
    for (int i = 0; i < 7; ++i) Key(kbRight);
    // The cursor is at 7, which would be column 8 with FirstPos 0; scrolling by one brings it back
    // to column 7, on top of the right arrow. Text is now hidden on both sides.
    Check([&] {
        EXPECT_EQ(line->FirstPos, 1);
        EXPECT_EQ(Text(line, 0, 0, 8), "◄bcdefg►");
    });
    Run();
    EXPECT_TRUE(app->Probes.empty());
}

// Looks at the attributes cell by cell; character n of the unscrolled text is in column n + 1.
TEST_F(InputLineTest, SelectionIsShownInTheSelectedColour) {
    AddLine(12, 20);
    const auto rec = Record("hello", 21);
    // SetData selects the whole text, so all five characters are lit before a key is pressed.
    line->SetData(rec.data());
    Check([&] {
        EXPECT_EQ(Text(line, 0, 0, 12), " hello      ");
        for (int x = 1; x <= 5; ++x) EXPECT_EQ(Attr(line, x, 0), DialogAttr(20)) << x;
        EXPECT_EQ(Attr(line, 6, 0), DialogAttr(19));
    });
    Key(kbEnd);
    Key(kbLeft, kbShift);
    Key(kbLeft, kbShift);
    // End drops the first selection and puts the cursor at 5. Two shifted Lefts take it to 3, so
    // characters 3 and 4 are selected, in columns 4 and 5.
    Check([&] {
        EXPECT_EQ(Attr(line, 3, 0), DialogAttr(19));
        EXPECT_EQ(Attr(line, 4, 0), DialogAttr(20));
        EXPECT_EQ(Attr(line, 5, 0), DialogAttr(20));
        EXPECT_EQ(Attr(line, 6, 0), DialogAttr(19));
        EXPECT_EQ(term.Cursor().Where, At(line, 4, 0));
    });
    Run();
    EXPECT_TRUE(app->Probes.empty());
    // If both palette entries were the same colour, the checks above could not tell selected text
    // from the rest.
    EXPECT_NE(DialogAttr(19), DialogAttr(20));
}

TEST_F(InputLineTest, FocusSelectsAllAndLeavingDropsTheSelection) {
    AddLine(12, 20);
    auto* other = Add(std::make_unique<TButton>(TRect(20, 2, 30, 4), "~O~k", cmOK, bfNormal));
    // Assigning Data directly touches neither the cursor nor the selection, so the values at the
    // first checkpoint must come from the line gaining the focus. The button was inserted last and
    // has the focus at the start.
    line->Data = "hello";
    Key(kbTab);  // from the button, wrapping to the line
    Check([&] {
        EXPECT_EQ(dialog->Current, line);
        EXPECT_EQ(line->SelStart, 0);
        EXPECT_EQ(line->SelEnd, 5);
        EXPECT_EQ(line->CurPos, 5);
    });
    Key(kbTab);
    Check([&] {
        EXPECT_EQ(dialog->Current, other);
        // Compares the two ends with each other, as an empty selection need not lie at 0.
        EXPECT_EQ(line->SelStart, line->SelEnd);
        EXPECT_EQ(Attr(line, 1, 0), DialogAttr(19));
    });
    Run();
    EXPECT_TRUE(app->Probes.empty());
}

// A press in column x goes to position x - 1 while the text is not scrolled: column 3 gives 2. The
// text has 11 characters, so all of it fits the 14 text columns.
TEST_F(InputLineTest, MouseClickPlacesTheCursorAndDragSelects) {
    AddLine(16, 20);
    line->Data = "hello world";
    Key(kbHome);  // the dialog starts with the whole text selected
    Click(line, 3, 0);
    Check([&] {
        EXPECT_EQ(line->CurPos, 2);
        EXPECT_EQ(line->SelStart, line->SelEnd);
    });
    // Press and moves arrive as separate events. The press in column 2 fixes one end at 1, and the
    // last move, to column 6, takes the cursor to 5.
    Mouse(evMouseDown, line, 2, 0);
    Mouse(evMouseMove, line, 4, 0);
    Mouse(evMouseMove, line, 6, 0);
    Mouse(evMouseUp, line, 6, 0);
    Check([&] {
        EXPECT_EQ(line->CurPos, 5);
        EXPECT_EQ(line->SelStart, 1);
        EXPECT_EQ(line->SelEnd, 5);
    });
    // Dragging backwards selects from the click to the left.
    Mouse(evMouseDown, line, 6, 0);
    // The fixed end is now the right one, at 5. SelStart and SelEnd still come out in ascending
    // order, with the cursor at the start.
    Mouse(evMouseMove, line, 1, 0);
    Mouse(evMouseUp, line, 1, 0);
    Check([&] {
        EXPECT_EQ(line->CurPos, 0);
        EXPECT_EQ(line->SelStart, 0);
        EXPECT_EQ(line->SelEnd, 5);
    });
    // A click beyond the text puts the cursor at its end; so does one on the arrow column when
    // there is nothing to scroll.
    Click(line, 13, 0);
    Check([&] { EXPECT_EQ(line->CurPos, 11); });
    // Takes the cursor back to 0 first, so that the 11 below can only come from the click on the
    // arrow column.
    Click(line, 1, 0);
    Click(line, 15, 0);
    Check([&] { EXPECT_EQ(line->CurPos, 11); });
    // A press with the last flag set selects the whole text and puts the cursor at its end, where
    // a plain press in column 4 would give position 3.
    term.PushEvent(TEvent::MouseEvent(evMouseDown, At(line, 4, 0), mbLeftButton, true));
    Mouse(evMouseUp, line, 4, 0);
    Check([&] {
        EXPECT_EQ(line->SelStart, 0);
        EXPECT_EQ(line->SelEnd, 11);
        EXPECT_EQ(line->CurPos, 11);
    });
    Run();
    EXPECT_TRUE(app->Probes.empty());
}

// Sixteen characters in six text columns leave room to scroll. The press moves the text by one and
// each evMouseAuto by one more: 1 + 2 = 3.
TEST_F(InputLineTest, ClickOnAScrollArrowScrollsWhileHeld) {
    AddLine(8, 30);
    line->Data = "abcdefghijklmnop";
    Key(kbHome);
    Check([&] { EXPECT_EQ(line->FirstPos, 0); });
    Mouse(evMouseDown, line, 7, 0);
    Mouse(evMouseAuto, line, 7, 0);
    Mouse(evMouseAuto, line, 7, 0);
    Mouse(evMouseUp, line, 7, 0);
    Check([&] {
        EXPECT_EQ(line->FirstPos, 3);
        EXPECT_EQ(line->CurPos, 0);  // scrolling leaves the cursor
    });
    // Column 0 is the left arrow, and one click takes a single step back, from 3 to 2.
    Click(line, 0, 0);
    Check([&] { EXPECT_EQ(line->FirstPos, 2); });
    Run();
    EXPECT_TRUE(app->Probes.empty());
}

// A character code page 437 has no form for is refused audibly, wherever the cursor is and
// whatever is selected; the text, the cursor and the selection stay as they were. Only the
// focused line beeps: elsewhere the character is a key nobody takes.
TEST_F(InputLineTest, CharactersOutsideCodePage437AreRefusedWithABeep) {
    const struct {
        const char* name;
        const char* utf8;
    } foreign[] = {
        {"euro sign", "\xE2\x82\xAC"}, {"CJK", "\xE6\x97\xA5"}, {"emoji", "\xF0\x9F\x98\x80"}};
    for (const auto& c : foreign) {
        SCOPED_TRACE(c.name);
        Restart();
        auto* other = Add(std::make_unique<TButton>(TRect(24, 2, 34, 4), "~O~k", cmOK, bfNormal));
        AddLine(20, 12);  // inserted last: focused
        // The text has exactly MaxLen characters, so the line is full; the size is those 12 and
        // the length byte.
        const auto rec = Record("KALVIRON.REG", 13);
        line->SetData(rec.data());  // selected whole, as a proposed name is
        const int beepsBefore = term.BeepCount();
        Keys(TypedUtf8(c.utf8));
        Check([&] {
            EXPECT_EQ(line->Data, "KALVIRON.REG");
            EXPECT_EQ(line->SelStart, 0);
            EXPECT_EQ(line->SelEnd, 12);
            EXPECT_EQ(term.BeepCount(), beepsBefore + 1);
        });
        // In the middle of the text, between two keys that count.
        Keys(std::vector<TEvent>{TEvent::Key(kbHome), TEvent::Key(kbRight)} +
             TypedUtf8(std::string("\x08") + c.utf8 + "x"));
        // Home and Right put the cursor at 1, Backspace removes the "K", the foreign character is
        // refused with the second beep, and "x" goes in at 0. It fits because Backspace made room.
        Check([&] {
            EXPECT_EQ(line->Data, "xALVIRON.REG") << "Backspace and x count, the character not";
            EXPECT_EQ(term.BeepCount(), beepsBefore + 2);
        });
        Key(kbTab);
        Keys(TypedUtf8(c.utf8));
        Check([&] {
            EXPECT_EQ(dialog->Current, other);
            EXPECT_EQ(line->Data, "xALVIRON.REG");
            EXPECT_EQ(term.BeepCount(), beepsBefore + 2) << "the button takes no text";
        });
        Run();
        EXPECT_TRUE(app->Probes.empty());
    }
}

// A character that would take the text past MaxLen is refused with a beep, each time; the text,
// the cursor and the selection stay as they were. Where it replaces something it fits.
TEST_F(InputLineTest, ACharacterThatDoesNotFitIsRefusedWithABeep) {
    // Declared outside the table because one row keeps a pointer to its characters, which must
    // stay valid until the loop is done.
    const std::string forty(40, 'n');
    const struct {
        const char* name;
        int maxLen;
        std::vector<TEvent> keys;
        const char* data;
        int curPos, selStart, selEnd;
        int beeps;
    } cases[] = {
        {"past the end", 5, Typing("abcdefgh"), "abcde", 5, 0, 0, 3},
        {"in the middle", 5, Typing("abcde") + kbLeft + kbLeft + Typed('X'), "abcde", 3, 0, 0, 1},
        {"a selection replaced fits", 5, Typing("abcde") + Shifted(kbLeft) + Typed('X'), "abcdX", 5,
         0, 0, 0},
        {"overwriting at the end grows the text", 5, Typing("abcde") + kbIns + Typed('X'), "abcde",
         5, 0, 0, 1},
        {"overwriting inside fits", 5, Typing("abcde") + kbIns + kbHome + Typed('X'), "Xbcde", 1, 0,
         0, 0},
        {"MaxLen 0", 0, Typing("ab"), "", 0, 0, 0, 2},
        {"a file name of 41 characters", 40, Typing(forty + "x"), forty.c_str(), 40, 0, 0, 1},
    };
    // In "past the end" the first five characters fit, and "f", "g" and "h" beep once each, hence
    // 3. In "in the middle" the cursor stays at 3, where the two Lefts put it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        AddLine(20, c.maxLen);
        ExpectLineAfter(c.keys, {c.data, c.curPos, c.selStart, c.selEnd, c.beeps});
    }
}

// A paste goes in as its characters typed one after the other would, but whole: one that does
// not fit, or that lost characters on the way, is refused with one beep and changes nothing.
TEST_F(InputLineTest, APasteGoesInWholeOrIsRefusedWithOneBeep) {
    const std::string forty(40, 'n');
    // Returns a vector and not a single event, so that a paste can start a chain or be appended to
    // one. `incomplete` marks text that lost characters on the way.
    const auto paste = [](const std::string& text, bool incomplete = false) {
        return std::vector<TEvent>{TEvent::Pasted(text, incomplete)};
    };
    // An empty start for chains that begin with a key code.
    const std::vector<TEvent> none;
    // Whether a paste fits depends on the length of the result, not of the paste. After Ins with
    // the cursor at 11 of 12, "xyz" overwrites the "G" and adds two: 14 characters, taken with
    // MaxLen 14 and refused with 13. When it is refused, the "G" and the selection stay as well.
    const struct {
        const char* name;
        int maxLen;
        bool proposed;  // the text "KALVIRON.REG" given by SetData, so selected whole
        std::vector<TEvent> events;
        std::string data;
        int curPos, selStart, selEnd;
        int beeps;
    } cases[] = {
        {"into an empty line", 40, false, paste("pa1.reg1111"), "pa1.reg1111", 11, 0, 0, 0},
        {"over the proposed name", 40, true, paste("pa1.reg"), "pa1.reg", 7, 0, 0, 0},
        {"at the cursor", 40, true, none + kbHome + kbRight + paste("xy"), "KxyALVIRON.REG", 3, 0,
         0, 0},
        {"over the characters there after Ins", 40, true,
         none + kbIns + kbHome + kbRight + paste("xy"), "KxyVIRON.REG", 3, 0, 0, 0},
        {"after Ins past the end", 14, true, none + kbIns + kbEnd + kbLeft + paste("xyz"),
         "KALVIRON.RExyz", 14, 0, 0, 0},
        {"filling the line exactly", 40, false, paste(forty), forty, 40, 0, 0, 0},
        {"one too many", 40, false, paste(forty + "x"), "", 0, 0, 0, 1},
        {"one too many over the proposed name", 40, true, paste(forty + "x"), "KALVIRON.REG", 12, 0,
         12, 1},
        {"one too many at the cursor", 14, true, none + kbEnd + paste("xyz"), "KALVIRON.REG", 12, 0,
         0, 1},
        {"after Ins, one too many past the end", 13, true,
         none + kbIns + kbEnd + kbLeft + paste("xyz"), "KALVIRON.REG", 11, 0, 0, 1},
        {"incomplete, though it fits", 40, true, paste("ab", true), "KALVIRON.REG", 12, 0, 12, 1},
        {"empty: nothing at all", 40, true, paste(""), "KALVIRON.REG", 12, 0, 12, 0},
        {"two pastes", 40, false, paste("ab") + paste("cd"), "abcd", 4, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        AddLine(20, c.maxLen);
        // The record is 13 bytes, far less than the 41 of a line with MaxLen 40. This relies on
        // SetData reading no further than the length byte says.
        if (c.proposed) line->SetData(Record("KALVIRON.REG", 13).data());
        ExpectLineAfter(c.events, {c.data, c.curPos, c.selStart, c.selEnd, c.beeps});
    }
}

// A paste is no key: where no input line has the focus nothing takes it, so neither a button's
// hot key nor Enter in it presses anything, and the dialog goes on.
TEST_F(InputLineTest, APasteOutsideAnInputLineIsIgnored) {
    // The line goes in before the button, so the button ends up with the focus, as the first
    // checkpoint confirms.
    AddLine(20, 40);
    auto* ok = Add(std::make_unique<TButton>(TRect(24, 2, 34, 4), "~O~k", cmOK, bfDefault));
    Check([&] { EXPECT_EQ(dialog->Current, ok); });
    const int beepsBefore = term.BeepCount();
    term.PushEvent(TEvent::Pasted("o"));
    // Holds both the button's hot key and the character Enter would send; typed as keys they could
    // press it.
    term.PushEvent(TEvent::Pasted("O\r"));
    Check([&] {
        EXPECT_EQ(line->Data, "");
        EXPECT_EQ(term.BeepCount(), beepsBefore);
    });
    EXPECT_EQ(Run(), cmCancel) << "ended by the script running out, not by the button";
    EXPECT_TRUE(app->Probes.empty());
}

TEST(InputLineData, CountedStringOfMaxLenPlusOneBytes) {
    TInputLine line(TRect(0, 0, 10, 1), 5);
    EXPECT_EQ(line.DataSize(), 6);
    // A length beyond MaxLen is cut; the bytes past the record are never read.
    auto rec = Record("abcdefgh", 9);
    // Claims 200 characters in a buffer of 9 bytes. MaxLen must cut the length to 5 before the
    // text is copied.
    rec[0] = 200;
    line.SetData(rec.data());
    EXPECT_EQ(line.Data, "abcde");
    EXPECT_EQ(line.SelStart, 0);
    EXPECT_EQ(line.SelEnd, 5);
    EXPECT_EQ(line.CurPos, 5);

    std::array<std::uint8_t, 8> out;
    out.fill(0xAA);
    auto in = Record("ab", 6);
    line.SetData(in.data());
    line.GetData(out.data());
    // The record is 6 bytes. The zeros after "ab" are written by GetData, since the input had 0xAA
    // there, and the last two bytes must keep their filler to show that nothing is written past
    // DataSize().
    EXPECT_EQ(out, (std::array<std::uint8_t, 8>{2, 'a', 'b', 0, 0, 0, 0xAA, 0xAA}));
    EXPECT_TRUE(line.Valid(cmValid));
    EXPECT_TRUE(line.Valid(cmOK));
}

// The length must fit one byte, so MaxLen is held between 0 and 255. With 0 the record is the
// length byte alone, and the second byte of `out` guards against writing more.
TEST(InputLineData, MaxLenIsKeptWithinTheCountedString) {
    TInputLine big(TRect(0, 0, 10, 1), 1000);
    EXPECT_EQ(big.MaxLen, 255);
    EXPECT_EQ(big.DataSize(), 256);
    TInputLine none(TRect(0, 0, 10, 1), -4);
    EXPECT_EQ(none.MaxLen, 0);
    EXPECT_EQ(none.DataSize(), 1);
    std::array<std::uint8_t, 2> out{0xAA, 0xAA};
    none.GetData(out.data());
    EXPECT_EQ(out, (std::array<std::uint8_t, 2>{0, 0xAA}));
}

// The positions all differ from each other, so two fields swapped between writing and reading
// would show up.
TEST(InputLineStream, PutAndGetKeepTheTextAndPositions) {
    RegisterViews();
    TInputLine line(TRect(3, 4, 20, 5), 40);
    line.Data = "some text";
    line.CurPos = 4;
    line.FirstPos = 1;
    line.SelStart = 2;
    line.SelEnd = 6;
    TMemoryStream s;
    s.Put(&line);
    // Writing left the position at the end; reading has to start from the beginning.
    s.Seek(0);
    auto loaded = s.GetAs<TInputLine>();
    ASSERT_EQ(s.Status, stOk);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Data, "some text");
    EXPECT_EQ(loaded->MaxLen, 40);
    EXPECT_EQ(loaded->CurPos, 4);
    EXPECT_EQ(loaded->FirstPos, 1);
    EXPECT_EQ(loaded->SelStart, 2);
    EXPECT_EQ(loaded->SelEnd, 6);
    EXPECT_EQ(loaded->GetBounds(), line.GetBounds());
}

// The tail of the stream form: MaxLen, CurPos, FirstPos, SelStart, SelEnd (16 bits each), then
// the text with its length byte.
struct DamagedLine {
    const char* name;
    std::uint16_t maxLen;
    // Signed, so that a row can hold a position before the start of the text.
    std::int16_t curPos;
    std::int16_t selStart;
    std::int16_t selEnd;
    int status;
    int expectMaxLen;
    // Null where loading must fail: just the stream status is checked then.
    const char* expectData;
    int expectCurPos = 0;
    int expectSelStart = 0;
    int expectSelEnd = 0;
};

// Writes a sound line, patches its numbers in the bytes and loads the result. Positions are
// clamped to the text actually kept: 300 becomes 8 and -5 becomes 0. A selection from 6 to 2 keeps
// its start and has its end raised to 6.
TEST(InputLineStream, LoadingClampsToMaxLenAndRefusesTooLong) {
    RegisterViews();
    const DamagedLine cases[] = {
        {"text longer than MaxLen is cut", 4, 2, 0, 3, stOk, 4, "abcd", 2, 0, 3},
        {"positions beyond the text", 20, 300, -5, 400, stOk, 20, "abcdefgh", 8, 0, 8},
        {"a selection ending before its start is empty", 20, 1, 6, 2, stOk, 20, "abcdefgh", 1, 6,
         6},
        {"MaxLen beyond 255", 300, 0, 0, 0, stDataError, 255, nullptr},
    };
    for (const DamagedLine& c : cases) {
        SCOPED_TRACE(c.name);
        TInputLine line(TRect(0, 0, 10, 1), 20);
        line.Data = "abcdefgh";
        TMemoryStream good;
        good.Put(&line);
        auto b = good.Bytes();
        std::vector<std::uint8_t> bytes(b.begin(), b.end());
        // Counts back from the end over the 8 characters of "abcdefgh", their length byte and the
        // five 16-bit numbers, 19 bytes in all, to reach MaxLen. A text of another length here
        // would need another offset.
        const std::size_t at = bytes.size() - 1 - 8 - 10;
        auto put16 = [&](std::size_t i, std::uint16_t v) {
            // The low byte comes first: 300 is stored as 0x2C, 0x01.
            bytes[at + i] = static_cast<std::uint8_t>(v & 0xFF);
            bytes[at + i + 1] = static_cast<std::uint8_t>(v >> 8);
        };
        put16(0, c.maxLen);
        put16(2, static_cast<std::uint16_t>(c.curPos));
        // Offset 4, FirstPos, is skipped and keeps the 0 it was written with, which the check at
        // the end expects.
        put16(6, static_cast<std::uint16_t>(c.selStart));
        put16(8, static_cast<std::uint16_t>(c.selEnd));
        TMemoryStream s(bytes);
        std::unique_ptr<TInputLine> loaded = s.GetAs<TInputLine>();
        EXPECT_EQ(s.Status, c.status);
        if (c.expectData == nullptr) continue;
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->MaxLen, c.expectMaxLen);
        EXPECT_EQ(loaded->Data, c.expectData);
        EXPECT_EQ(loaded->CurPos, c.expectCurPos);
        EXPECT_EQ(loaded->FirstPos, 0);
        EXPECT_EQ(loaded->SelStart, c.expectSelStart);
        EXPECT_EQ(loaded->SelEnd, c.expectSelEnd);
    }
}

}  // namespace

}  // namespace kalviron
