// SPDX-License-Identifier: MIT
// UTF-8 text into a draw buffer: columns, not bytes or code points, and never half a grapheme.
#include <gtest/gtest.h>

#include <string>

#include "kalviron/framework/terminal/screen_cell.h"
#include "kalviron/framework/views/t_draw_buffer.h"

namespace kalviron {

namespace {

// Nine bytes, three code points, six columns: the three counts differ, so a width taken from the
// wrong one shows up in the tests below.
constexpr const char* kJapanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";  // 日本語
// Three bytes and two code points that share one column.
constexpr const char* kDecomposed = "e\xCC\x81";                           // e + U+0301

TEST(DrawTextTest, MoveTextWritesColumnsAndLeavesOutWhatDoesNotFitWhole) {
    struct Case {
        const char* name;
        std::string text;
        // The column the text starts at. It may be negative: "abc" at -2 puts a and b before the
        // buffer and only c in cell 0, so one column counts as written.
        int indent;
        // Counted in columns, and a wide character is not split to fill it: a limit of 5 takes two
        // of the three Japanese characters, 4 columns, and leaves the fifth unused.
        int maxColumns;
        int written;
    } const cases[] = {
        {"ascii", "abc", 0, TDrawBuffer::MaxWidth, 3},
        {"wide characters take two columns each", kJapanese, 0, TDrawBuffer::MaxWidth, 6},
        {"a combining mark takes none", kDecomposed, 0, TDrawBuffer::MaxWidth, 1},
        {"a wide character that would pass the limit is left out", kJapanese, 0, 5, 4},
        {"a limit of nothing", "abc", 0, 0, 0},
        {"a wide character at the buffer's end is left out", kJapanese, TDrawBuffer::MaxWidth - 3,
         TDrawBuffer::MaxWidth, 2},
        {"columns before the buffer are not written", "abc", -2, TDrawBuffer::MaxWidth, 1},
        {"malformed bytes take a column each", "a\xE6\x97", 0, TDrawBuffer::MaxWidth, 3},
        {"an ASCII control character shows as its CP437 glyph", "a\tb", 0, TDrawBuffer::MaxWidth,
         3},
        {"another control character takes no column",
         "a\xC2\x85"
         "b",
         0, TDrawBuffer::MaxWidth, 2},
    };
    for (const Case& c : cases) {
        TDrawBuffer b;
        EXPECT_EQ(b.MoveText(c.indent, c.text, 0x1E, c.maxColumns), c.written) << c.name;
    }
}

TEST(DrawTextTest, MoveCTextTogglesAttributesAndCountsNoTilde) {
    TDrawBuffer b;
    // Dots in 0x07 on both sides of the text let the checks on cells 0 and 8 catch a write outside
    // columns 1 to 7.
    b.MoveChar(0, '.', 0x07, 10);
    const std::string text = std::string("~") + kJapanese + "~x";
    // The low byte, 0x70, is the attribute to begin with and each tilde swaps it with the high
    // byte, 0x74. The text opens with a tilde, so the six wide columns get 0x74 and the x after
    // the second tilde gets 0x70.
    EXPECT_EQ(b.MoveCText(1, text, 0x7470), 7);
    EXPECT_EQ(b[0].Attr, 0x07);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(b[i].Attr, 0x74) << i;
    EXPECT_EQ(b[7].Attr, 0x70);
    EXPECT_EQ(b[8].Attr, 0x07);
    EXPECT_EQ(TDrawBuffer::CTextWidth(text), 7);
    EXPECT_EQ(TDrawBuffer::TextWidth(kJapanese), 6);
    EXPECT_EQ(TDrawBuffer::CTextWidth("~F1~ Help"), TDrawBuffer::CStrLen("~F1~ Help"));
}

// The width callers lay out by (status items, menu titles, buttons) is the width drawn.
TEST(DrawTextTest, CTextWidthIsTheColumnsMoveCTextWrites) {
    const std::string texts[] = {
        "~F1~ Help",   std::string("~") + kJapanese + "~x",
        "~\x1A~ Next",  // an arrow, as its CP437 glyph
        "a\tb~c~",     std::string("caf") + kDecomposed + " ~" + kDecomposed + "~",
    };
    for (const std::string& text : texts) {
        TDrawBuffer b;
        EXPECT_EQ(TDrawBuffer::CTextWidth(text), b.MoveCText(0, text, 0x7470)) << text;
    }
}

// The parts of the cells from 0, one letter each: n narrow, w wide, c its continuation.
std::string Parts(const TDrawBuffer& b, int n) {
    std::string s;
    // The enumerator's value is the index into "nwc", so narrow, wide and continuation must stay
    // 0, 1 and 2.
    for (int i = 0; i < n; ++i) s.push_back("nwc"[static_cast<int>(b[i].Part)]);
    return s;
}

TEST(DrawTextTest, AWriteOverHalfOfAWideCharacterBlanksTheOtherHalf) {
    struct Case {
        const char* name;
        void (*write)(TDrawBuffer&);
        std::string parts;
        // A continuation cell holds 0, as cell 1 does when nothing is written over.
        char32_t first, second;  // the characters of cells 0 and 1
    } const cases[] = {
        {"nothing written over", [](TDrawBuffer&) {}, "wcwcwc", U'\u65E5', 0},
        {"a CP437 character on the right half", [](TDrawBuffer& b) { b.PutChar(1, '\xC4'); },
         "nnwcwc", U' ', U'\u2500'},
        {"a run on the left half of the second", [](TDrawBuffer& b) { b.MoveChar(1, '-', 0, 2); },
         "nnnnwc", U' ', U'-'},
        {"a string ending on a left half", [](TDrawBuffer& b) { b.MoveStr(0, "ab", 0); }, "nnwcwc",
         U'a', U'b'},
        {"a wide character over two halves",
         [](TDrawBuffer& b) { b.MoveText(1, "\xE8\xAA\x9E", 0); }, "nwcnwc", U' ', U'\u8A9E'},
        {"cells copied from the middle of one",
         [](TDrawBuffer& b) {
             TDrawBuffer other;
             other.MoveText(0, "\xE8\xAA\x9E", 0x1E);
             // Copies only the right half of a wide character. With no left half beside it, it
             // arrives as a blank, and cell 1, which has lost its own left half, turns blank too.
             b.MoveBuf(0, other.Data() + 1, 1);
         },
         "nnwcwc", U' ', U' '},
    };
    for (const Case& c : cases) {
        TDrawBuffer b;
        b.MoveText(0, kJapanese, 0x1E);
        c.write(b);
        EXPECT_EQ(Parts(b, 6), c.parts) << c.name;
        EXPECT_EQ(b[0].Char, c.first) << c.name;
        EXPECT_EQ(b[1].Char, c.second) << c.name;
        // Holds for "ab" as well, which is written over cell 0 with attribute 0: that value leaves
        // the cell's attribute as it was.
        EXPECT_EQ(b[0].Attr, 0x1E) << c.name << ": a blank keeps its attribute";
    }
}

TEST(DrawTextTest, AWideCharacterCutAtTheBufferStartShowsItsRightHalfAsABlank) {
    TDrawBuffer b;
    b.MoveChar(0, '.', 0x07, 4);
    // Six columns less the one at -1 makes 5.
    EXPECT_EQ(b.MoveText(-1, kJapanese, 0x1E), 5);
    EXPECT_EQ(Parts(b, 5), "nwcwc");
    EXPECT_EQ(b[0].Char, U' ');
    // The cell was 0x07 before, so 0x1E shows that the blank was written as part of the text and
    // not just skipped.
    EXPECT_EQ(b[0].Attr, 0x1E);
    EXPECT_EQ(b[1].Char, U'\u672C');
}

TEST(DrawTextTest, ACombiningMarkStaysInItsLettersCell) {
    TDrawBuffer b;
    EXPECT_EQ(b.MoveText(0, std::string(kDecomposed) + "x", 0x07), 2);
    EXPECT_EQ(Parts(b, 2), "nn");
    EXPECT_NE(b[0].Char, U'e') << "the letter with its mark, not the letter alone";
    // Letter and mark together are held as one interned value, and interning the same text again
    // gives an equal one.
    EXPECT_EQ(b[0].Char, InternGrapheme(kDecomposed));
    EXPECT_EQ(b[1].Char, U'x');
}

}  // namespace

}  // namespace kalviron
