// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/controls/controls_fixture.h"
#include "kalviron/framework/controls/t_text_input_line.h"
#include "kalviron/framework/terminal/keys.h"
#include "support/typed_utf8.h"

namespace kalviron {

namespace {

using test_support::TypedUtf8;

// Events as a script: typed UTF-8 (through the terminal's decoder), keys, shifted keys, pastes.
struct Script {
    std::vector<TEvent> events;
    Script& Type(std::string_view utf8) {
        // One string can give several events; they are appended in order, so a script replays
        // exactly as its calls are chained.
        for (const TEvent& e : TypedUtf8(utf8)) events.push_back(e);
        return *this;
    }
    Script& Key(std::uint16_t key, int times = 1) {
        for (int i = 0; i < times; ++i) events.push_back(TEvent::Key(key));
        return *this;
    }
    Script& Shift(std::uint16_t key, int times = 1) {
        // Shift travels as a separate state beside the key code, so the code is the same one that
        // Key sends.
        for (int i = 0; i < times; ++i) events.push_back(TEvent::Key(key, kbLeftShift));
        return *this;
    }
    Script& Paste(std::string cp437, bool incomplete = false) {
        events.push_back(TEvent::Pasted(std::move(cp437), incomplete));
        return *this;
    }
    // A paste from the terminal: its UTF-8, and the CP437 text that could not hold it all.
    Script& PasteUtf8(std::string utf8, bool cut = false) {
        // The CP437 side is a bare "?" marked incomplete, which on its own would be refused. The
        // case that expects 日本語 therefore passes only if the line takes the UTF-8 instead.
        TEvent e = TEvent::Pasted("?", true);
        e.Paste.Utf8 = std::move(utf8);
        e.Paste.Utf8Cut = cut;
        events.push_back(std::move(e));
        return *this;
    }
};

// Starts a script for the case tables. Type returns a reference into the temporary Script, and
// returning by value copies it before the temporary goes.
Script Typing(std::string_view utf8) {
    return Script().Type(utf8);
}

// Puts one input line into the fixture's dialog. The dialog owns it and line only points to it, so
// after Restart the pointer is stale until AddLine is called again.
class TextInputLineTest : public ControlsTest {
  protected:
    TTextInputLine* AddLine(int width, std::size_t maxBytes) {
        // The width counts the two arrow columns at the ends, so width 8 leaves six for text. The
        // limit is in bytes, not in characters or columns.
        line = Add(std::make_unique<TTextInputLine>(TRect(2, 2, 2 + width, 3), maxBytes));
        return line;
    }
    TTextInputLine* line = nullptr;
};

// Three emoji of four bytes each, held together by two zero-width joiners of three bytes: 18 bytes
// that count as one grapheme.
const std::string kFamily =
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
const std::string kEAcute = "e\xCC\x81";  // e and a combining acute accent

// One editing case: the line's limit and first text, the events to replay, and the state they must
// leave.
struct EditCase {
    const char* name;
    std::size_t maxBytes;
    std::string start;  // the text set before the keys (all of it selected, cursor at its end)
    Script keys;
    std::string text;
    // Offsets into the UTF-8 text: 日本 is six bytes, so one step left from its end is 3. Where
    // nothing is selected, both selection ends equal the cursor.
    std::size_t cursor, selStart, selEnd;  // bytes
    int beeps;
};

TEST_F(TextInputLineTest, EditsByGrapheme) {
    // Limits are checked per typed character. In "ab日c" with room for 4 bytes, 日 would make 2 + 3
    // = 5 and is refused with a beep, while c still fits and gives "abc". Selected text makes room
    // first: with "日本語", two shifted steps left select bytes 3 to 9, and x replaces them, leaving
    // four bytes.
    const EditCase cases[] = {
        {"a wide character is one step", 32, "", Typing("日本").Key(kbLeft), "日本", 3, 3, 3, 0},
        {"backspace takes a whole wide character", 32, "", Typing("日本").Key(kbLeft).Key(kbBack),
         "本", 0, 0, 0, 0},
        {"a letter keeps its combining mark", 32, "", Typing(kEAcute + "x").Key(kbLeft, 2),
         kEAcute + "x", 0, 0, 0, 0},
        {"delete takes the letter with its mark", 32, "",
         Typing(kEAcute + "x").Key(kbHome).Key(kbDel), "x", 0, 0, 0, 0},
        {"backspace takes the letter with its mark", 32, "", Typing("a" + kEAcute).Key(kbBack), "a",
         1, 1, 1, 0},
        {"an emoji sequence is one step", 32, "", Typing(kFamily + "a").Key(kbLeft, 2),
         kFamily + "a", 0, 0, 0, 0},
        {"a mark typed after a letter joins it", 32, "", Typing("ab").Key(kbLeft).Type("\xCC\x81"),
         "a\xCC\x81"
         "b",
         3, 3, 3, 0},
        {"overwrite replaces a grapheme, a typed mark joins", 32, "",
         Typing("日b").Key(kbIns).Key(kbHome).Type("x\xCC\x81"),
         "x\xCC\x81"
         "b",
         3, 3, 3, 0},
        {"an invalid byte is a grapheme of its own", 32,
         "a\xFF\xFE"
         "b",
         Script().Key(kbHome).Key(kbRight, 2).Key(kbBack),
         "a\xFE"
         "b",
         1, 1, 1, 0},
        {"shift selects by grapheme, typing replaces it", 32, "",
         Typing("日本語").Shift(kbLeft, 2).Type("x"), "日x", 4, 4, 4, 0},
        {"shift+home selects to the start", 32, "", Typing("日本").Shift(kbHome), "日本", 0, 0, 6,
         0},
        {"words by blanks", 32, "", Typing("ab 日本 c").Key(kbCtrlLeft, 2), "ab 日本 c", 3, 3, 3,
         0},
        {"ctrl+right past the blanks", 32, "", Typing("ab  cd").Key(kbHome).Key(kbCtrlRight),
         "ab  cd", 4, 4, 4, 0},
        {"a character that does not fit is refused", 4, "", Typing("ab日c"), "abc", 3, 3, 3, 1},
        {"a mark that does not fit is refused, the letter stays", 2, "",
         Typing("a"
                "e\xCC\x81"),
         "ae", 2, 2, 2, 1},
        {"a full line takes what replaces its selection", 3, "",
         Typing("abc").Shift(kbLeft).Type("d"), "abd", 3, 3, 3, 0},
        {"a paste goes in whole", 32, "", Typing("ab").Key(kbLeft).Paste("xy"), "axyb", 3, 3, 3, 0},
        {"a paste goes in as UTF-8", 32, "", Script().Paste("\x82t\x82"), "\xC3\xA9t\xC3\xA9", 5, 5,
         5, 0},
        {"a terminal's paste goes in as its UTF-8, without line ends", 32, "",
         Script().PasteUtf8("日本\n\t語"), "日本語", 9, 9, 9, 0},
        {"a terminal's paste that was cut is refused", 32, "", Script().PasteUtf8("日本", true), "",
         0, 0, 0, 1},
        {"a terminal's paste of line ends alone does nothing", 32, "", Script().PasteUtf8("\n\n"),
         "", 0, 0, 0, 0},
        {"a paste that does not fit is refused whole", 4, "", Typing("ab").Paste("xyz"), "ab", 2, 2,
         2, 1},
        {"an incomplete paste is refused", 32, "", Typing("ab").Paste("x", true), "ab", 2, 2, 2, 1},
        {"ctrl+y clears", 32, "", Typing("日本").Key(kbCtrlY), "", 0, 0, 0, 0},
        {"a foreign key without its character is refused", 32, "", Script().Key(kbForeignChar), "",
         0, 0, 0, 1},
        {"alt and function keys are no text", 32, "", Typing("a").Key(kbAltQ).Key(kbF2), "a", 1, 1,
         1, 0},
        {"set text selects it all, typing replaces it", 32, "old", Typing("日"), "日", 3, 3, 3, 0},
        {"set text keeps whole graphemes", 4, "ab" + kEAcute, Script(), "ab", 2, 0, 2, 0},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The line must be made anew after Restart, since the old one went with its dialog.
        AddLine(20, c.maxBytes);
        line->SetText(c.start);
        Keys(c.keys.events);
        // Read after SetText and before Run handles the queued events, so only beeps caused by the
        // script are counted.
        const int beepsBefore = term.BeepCount();
        // The check is queued behind the keys and runs inside Run. Capturing by reference works
        // because Run returns before this round's locals go.
        Check([&] {
            EXPECT_EQ(line->Text(), c.text);
            EXPECT_EQ(line->Edit().Cursor(), c.cursor);
            EXPECT_EQ(line->Edit().SelStart(), c.selStart);
            EXPECT_EQ(line->Edit().SelEnd(), c.selEnd);
            EXPECT_EQ(term.BeepCount(), beepsBefore + c.beeps);
        });
        Run();
        // A probe left in the queue means its check never ran, and without this line the case
        // would pass unchecked.
        EXPECT_TRUE(app->Probes.empty());
    }
}

TEST_F(TextInputLineTest, SetTextSaysWhetherAllOfItFit) {
    AddLine(20, 4);
    EXPECT_TRUE(line->SetText("abcd"));
    // The text is 3 + 3 = 6 bytes. Cutting at byte 4 would keep the e and lose its accent, so the
    // whole grapheme is dropped and "abc" stays.
    EXPECT_FALSE(line->SetText("abc" + kEAcute));
    EXPECT_EQ(line->Text(), "abc");
    EXPECT_FALSE(line->SetText("日本"));
    EXPECT_EQ(line->Text(), "日");
}

// The record is the length in 16 bits, then the bytes as they are, invalid ones included.
TEST_F(TextInputLineTest, RecordHoldsTheBytes) {
    AddLine(20, 6);
    // Two bytes of length and six of text. This must hold before GetData writes into the
    // eight-byte buffer below, hence ASSERT.
    ASSERT_EQ(line->DataSize(), 8);
    line->SetText("\xFF日");
    // Filled with a value that is not zero, so the two zeros expected at the end prove that
    // GetData clears the unused bytes.
    std::vector<std::uint8_t> rec(8, 0xAA);
    line->GetData(rec.data());
    EXPECT_EQ(rec, (std::vector<std::uint8_t>{4, 0, 0xFF, 0xE6, 0x97, 0xA5, 0, 0}));

    // The length reads as 255, low byte first, but only six text bytes follow. Reading must stop
    // at the line's limit of 6, which ends exactly after 日.
    const std::vector<std::uint8_t> longer = {0xFF, 0x00, 'a', 'b', 'c', 0xE6, 0x97, 0xA5};
    line->SetData(longer.data());
    EXPECT_EQ(line->Text(), "abc日") << "a length beyond the line's reads as far as the line";
}

TEST_F(TextInputLineTest, LongTextScrollsWithArrows) {
    AddLine(8, 32);  // six columns of text between the arrow columns
    Keys(Typing("abcdefghij").events);
    // The cursor after the last letter needs a column of its own, so five of the six show letters:
    // "fghij" in columns 1 to 5, the cursor in 6.
    Check([&] {
        EXPECT_EQ(Text(line, 0, 0, 8), "◄fghij  ");
        EXPECT_EQ(term.Cursor().Where, At(line, 6, 0));
    });
    Key(kbHome);
    Check([&] {
        EXPECT_EQ(Text(line, 0, 0, 8), " abcdef►");
        EXPECT_EQ(term.Cursor().Where, At(line, 1, 0));
    });
    Key(kbEnd);
    // Six of the ten letters go. The view must scroll back as the text shrinks, or "abcd" would
    // stay hidden to the left.
    for (int i = 0; i < 6; ++i) Key(kbBack);
    Check([&] { EXPECT_EQ(Text(line, 0, 0, 8), " abcd   ") << "a shrunk text shows whole again"; });
    Run();
    EXPECT_TRUE(app->Probes.empty());
}

// The right arrow tells of text beyond the line, not of a text that just fills it.
TEST_F(TextInputLineTest, RightArrowOnlyWhereMoreTextLies) {
    AddLine(8, 32);
    line->SetText("abcdef");
    // SetText leaves the cursor at the end, where the view would be scrolled; Home brings the
    // first column back.
    Key(kbHome);
    Check([&] { EXPECT_EQ(Text(line, 0, 0, 8), " abcdef "); });
    Key(kbEnd);
    // Six letters and the cursor need seven columns, so the view scrolls by one and a is hidden.
    Check([&] { EXPECT_EQ(Text(line, 0, 0, 8), "◄bcdef  "); });
    Run();
    EXPECT_TRUE(app->Probes.empty());
}

// A wide character that would be cut at the right edge waits for the next scroll: the column
// stays blank and the arrow says there is more.
TEST_F(TextInputLineTest, AWideCharacterIsNeverCutAtTheEdge) {
    AddLine(8, 32);
    // Five letters and a wide character make seven columns for a room of six, so only the left
    // half of 日 would fit.
    line->SetText("abcde日");
    Key(kbHome);
    Check([&] { EXPECT_EQ(Text(line, 0, 0, 8), " abcde ►"); });
    Run();
    EXPECT_TRUE(app->Probes.empty());
}

TEST_F(TextInputLineTest, WideCharactersTakeTwoCellsAndScrollWhole) {
    AddLine(8, 32);
    Keys(Typing("abcde日").events);
    // The text takes seven columns and the cursor one more, eight in a room of six, so a and b
    // scroll out. "cde日" fills columns 1 to 5.
    Check([&] {
        EXPECT_EQ(Text(line, 0, 0, 8), "◄cde日  ");
        EXPECT_EQ(term.Cursor().Where, At(line, 6, 0)) << "right after the wide character";
    });
    Key(kbLeft);
    Check([&] { EXPECT_EQ(term.Cursor().Where, At(line, 4, 0)) << "one step over both cells"; });
    Run();
    EXPECT_TRUE(app->Probes.empty());
}

// What would act on the terminal shows as U+FFFD; a mark with no letter shows on a blank.
TEST_F(TextInputLineTest, ShowsNothingThatActsOnTheTerminal) {
    struct ShownCase {
        const char* name;
        std::string text;
        std::string shown;
        // Width in screen cells, not bytes: the replacement character is three bytes in UTF-8 but
        // takes one cell here.
        int columns;
    };
    const ShownCase cases[] = {
        {"an escape sequence", "a\x1B[31m", "a\uFFFD[31m", 6},
        {"a byte that is not UTF-8",
         "b\xFF"
         "c",
         "b\uFFFD"
         "c",
         3},
        {"a right-to-left override",
         "\xE2\x80\xAE"
         "abc",
         "\uFFFD"
         "abc",
         4},
        {"a mark with no letter", "\xCC\x81x", " \xCC\x81x", 2},
        {"a letter with its mark", kEAcute + "x", kEAcute + "x", 2},
    };
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        AddLine(12, 32);
        line->SetText(c.text);
        Check([&] {
            EXPECT_EQ(Text(line, 1, 0, c.columns), c.shown);
            // The cell after the expected text must be blank, which shows that the text takes no
            // more than its columns.
            EXPECT_EQ(Text(line, 1 + c.columns, 0, 1), " ");
        });
        Run();
        EXPECT_TRUE(app->Probes.empty());
    }
}

// A click on the left half of a wide character goes before it, on the right half after it.
TEST_F(TextInputLineTest, ClickPlacesTheCursorByColumns) {
    AddLine(20, 32);
    line->SetText("a日b");
    struct ClickCase {
        int column;
        std::size_t cursor;
    };
    // Text starts in column 1: a is there, 日 covers 2 and 3, b is in 4. In bytes 日 runs from 1 to
    // 4, so column 2 gives 1 and column 3 gives 4. Column 12 lies past the text and gives its end,
    // 5.
    for (const ClickCase c : {ClickCase{1, 0}, {2, 1}, {3, 4}, {4, 4}, {5, 5}, {12, 5}}) {
        Click(line, c.column, 0);
        // c is captured by value because the checks run later, in Run, when the loop variable is
        // gone.
        Check([&, c] { EXPECT_EQ(line->Edit().Cursor(), c.cursor) << "column " << c.column; });
    }
    Run();
    EXPECT_TRUE(app->Probes.empty());
}

}  // namespace

}  // namespace kalviron
