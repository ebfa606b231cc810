// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/tty/screen_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/terminal/writer_fixtures.h"
#include "kalviron/framework/terminal/tty/terminal_colors.h"

namespace kalviron {

namespace {

// The width callback gives one column for any character and the other returns its argument, so no
// glyph falls back for being too wide or for lacking a line drawing character.
TGlyphTable Utf8Glyphs() {
    return MakeGlyphTable(
        true, [](char32_t) { return 1; }, [](char c) { return c; });
}

// The cast to an unsigned byte matters where char is signed: 0xC4 must reach Cp437Cell as 196, not
// as a negative number.
TScreenBuffer Filled(TPoint size, char c, std::uint8_t attr) {
    TScreenBuffer b(size);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) b.At(x, y) = Cp437Cell(static_cast<std::uint8_t>(c), attr);
    }
    return b;
}

// Takes CP437 bytes, not UTF-8: one byte fills one cell, so "\xC4\xB0" covers two. Nothing is
// clipped here; the caller keeps x plus the length within the row.
void Put(TScreenBuffer& b, int x, int y, const std::string& text, std::uint8_t attr) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        b.At(x + static_cast<int>(i), y) = Cp437Cell(static_cast<std::uint8_t>(text[i]), attr);
    }
}

const TCursorState kHidden{};

// The writer remembers what it sent, so the string a test expects depends on the frames before it.
// Tests therefore draw a first frame, often ignoring its output, and then check what a change
// costs. GoogleTest builds a new fixture for each test, so no state passes between them.
class TermScreenWriter : public ::testing::Test {
  protected:
    TermScreenWriter() : writer(XtermCaps(), Utf8Glyphs(), MakeLookTable(TColorDepth::Sixteen)) {}

    // Starts from an empty string, so the result holds the bytes of this one frame. The buffer's
    // own size stands for the terminal's; tests where the two differ call the writer directly.
    std::string Frame(const TScreenBuffer& b, const TCursorState& c = kHidden) {
        std::string out;
        writer.Frame(b, b.Size(), c, out);
        return out;
    }

    ScreenWriter writer;
};

TEST_F(TermScreenWriter, FirstFrameClearsAndSendsEveryCellOnce) {
    TScreenBuffer b = Filled({4, 2}, 'x', 0x1F);
    Put(b, 1, 1, "\xC4\xB0", 0x1F);  // a line and a shade
    EXPECT_EQ(Frame(b),
              "\033[?25l"         // cursor hidden before anything is drawn
              "\033(B\033[m"      // plain state: line drawing off, attributes reset
              "\033[H\033[2J"     // cleared
              "\033[97;44mxxxx"   // one SGR for both colours: white on blue
              "x\u2500\u2591x");  // the next row by the wrap at the margin
    EXPECT_EQ(Frame(b), "") << "nothing changed, nothing sent";
}

// Positions in the buffer count from 0 and those in the sequences from 1, row first: x 5, y 1
// becomes "2;6". In the last step K stays the same letter, but its foreground goes from 0x2F to
// 0x2E, which is enough to send it again.
TEST_F(TermScreenWriter, OnlyChangedCellsAreSent) {
    TScreenBuffer b = Filled({20, 3}, ' ', 0x70);
    Frame(b);
    Put(b, 5, 1, "OK", 0x70);
    EXPECT_EQ(Frame(b), "\033[2;6HOK") << "same attributes: no SGR at all";
    Put(b, 5, 1, "OK", 0x2F);
    EXPECT_EQ(Frame(b), "\033[2;6H\033[97;42mOK");
    Put(b, 6, 1, "K", 0x2E);
    EXPECT_EQ(Frame(b), "\033[2;7H\033[93mK") << "only the colour that changed";
}

TEST_F(TermScreenWriter, ShortGapsAreSentAgainLongOnesSkipped) {
    TScreenBuffer b = Filled({40, 2}, '.', 0x07);
    Frame(b);
    Put(b, 2, 0, "A", 0x07);
    Put(b, 4, 0, "B", 0x07);
    EXPECT_EQ(Frame(b), "\033[1;3HA.B") << "one unchanged cell: cheaper to send than to skip";
    // After C at column 2 the cursor stands at column 3, so reaching column 20 takes a move of 17.
    Put(b, 2, 0, "C", 0x07);
    Put(b, 20, 0, "D", 0x07);
    EXPECT_EQ(Frame(b), "\033[1;3HC\033[17CD") << "a long gap: moved over";
    Put(b, 2, 0, "E", 0x07);
    // The cell already has this attribute; writing an equal value must not count as a change.
    b.At(3, 0).Attr = 0x07;
    Put(b, 4, 1, "F", 0x07);
    EXPECT_EQ(Frame(b), "\033[1;3HE\033[2;5HF") << "another row: an absolute move";
}

// The steps share one writer and one buffer, and each starts where the last one left the cursor.
// The first frame ends by filling the bottom right cell, after which the position is not relied
// on, hence the absolute move in the first step.
TEST_F(TermScreenWriter, ShortestMotionTheTerminalOffers) {
    const TTermCaps caps = WithRelativeMoves(XtermCaps());
    ScreenWriter w(caps, Utf8Glyphs(), MakeLookTable(TColorDepth::Sixteen));
    TScreenBuffer b = Filled({40, 4}, '.', 0x07);
    std::string out;
    w.Frame(b, b.Size(), kHidden, out);
    struct Step {
        const char* Name;
        std::vector<std::pair<int, int>> Cells;  // changed to 'X', in this order on the screen
        std::string Sent;
    };
    // Rows are sent from the top down, so in the last step (0, 0) goes out before (20, 3). An
    // example of the path: the second step ends at column 1 of row 1, so the third goes down one
    // line and right 4 to reach column 5 of row 2.
    const Step steps[] = {
        {"absolute from an unknown place", {{30, 0}}, "\033[1;31HX"},
        {"back one, then the next row's start", {{30, 0}, {0, 1}}, "\bY\n\rY"},
        {"down and right, down and left", {{5, 2}, {4, 3}}, "\n\033[4CX\n\b\bX"},
        {"up to the start, then absolute", {{20, 3}, {0, 0}}, "\033[3A\rY\033[4;21HY"},
    };
    // Alternates between steps so that a cell used twice, such as (30, 0), really changes; the
    // same letter again would send nothing.
    char mark = 'X';
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Name);
        for (const auto& [x, y] : s.Cells) b.At(x, y).Char = static_cast<std::uint8_t>(mark);
        out.clear();
        w.Frame(b, b.Size(), kHidden, out);
        std::string expected = s.Sent;
        // Puts the current letter in place of either mark, so the expected strings hold whichever
        // letter a step happens to draw. This works because no escape sequence among them contains
        // X or Y.
        for (char& c : expected) c = c == 'X' || c == 'Y' ? mark : c;
        EXPECT_EQ(out, expected);
        mark = mark == 'X' ? 'Y' : 'X';
    }
}

// The yellow of 0x1E is never sent, so the terminal still has the foreground of 0x17. When the
// green background makes the blanks differ, both colours have to go out.
TEST_F(TermScreenWriter, BlanksThatLookTheSameAreNotSentAgain) {
    TScreenBuffer b = Filled({10, 1}, ' ', 0x17);  // blanks on blue
    Frame(b);
    Put(b, 2, 0, "   ", 0x1E);  // yellow on blue: the same to the eye
    EXPECT_EQ(Frame(b), "");
    Put(b, 2, 0, "   ", 0x2E);  // a green background shows
    EXPECT_EQ(Frame(b), "\033[1;3H\033[93;42m   ") << "the whole look, for what follows";
}

// Counts calls of the capability functions over 51 frames. A string formatted anew for each use
// would push the counts far above the number of distinct positions and colours.
TEST(TermScreenWriterCache, EachStringIsFormattedOnce) {
    int moves = 0, colours = 0;
    TTermCaps caps;
    // The counters are captured by reference, so they must be declared before the writer that
    // keeps these functions in use.
    caps.MoveTo = [&moves](int row, int col) {
        ++moves;
        return "{" + std::to_string(row) + "," + std::to_string(col) + "}";
    };
    caps.Foreground = [&colours](int c) {
        ++colours;
        return "{fg" + std::to_string(c) + "}";
    };
    ScreenWriter w(caps,
                   MakeGlyphTable(
                       true, [](char32_t) { return 1; }, [](char c) { return c; }),
                   MakeLookTable(TColorDepth::Sixteen));
    TScreenBuffer b = Filled({30, 3}, '.', 0x07);
    std::string out;
    w.Frame(b, b.Size(), kHidden, out);
    for (int i = 0; i < 50; ++i) {
        // Letter and colour both alternate, so every round has a cell to send: 'a' in 0x0A when i
        // is even, 'b' in 0x0E when it is odd. The visible cursor at (3, 2) then has to be put
        // back, which makes the second position.
        b.At(20, 1) = {static_cast<std::uint8_t>('a' + i % 2),
                       static_cast<std::uint8_t>(i % 2 ? 0x0E : 0x0A)};
        out.clear();
        w.Frame(b, b.Size(), {{3, 2}, true, false}, out);
    }
    EXPECT_EQ(moves, 2) << "the changed cell and the cursor";
    EXPECT_EQ(colours, 3) << "gray, yellow and green";
}

// Without colours the attribute byte turns into bold, reverse or underline. A mode is added by its
// own number, but dropping one takes a 0 first, which clears them all, and the wanted mode follows
// in the same sequence.
TEST_F(TermScreenWriter, VideoModesAreTurnedOffByAReset) {
    ScreenWriter mono(XtermCaps(), Utf8Glyphs(), MakeLookTable(TColorDepth::None));
    TScreenBuffer b = Filled({3, 1}, ' ', 0x07);
    std::string out;
    mono.Frame(b, b.Size(), kHidden, out);
    EXPECT_EQ(out, "\033[?25l\033(B\033[m\033[H\033[2J") << "blanks of the cleared screen";
    b.At(0, 0) = {'a', 0x0F};  // bold
    b.At(1, 0) = {'b', 0x70};  // reverse: bold must go, so reset and set
    b.At(2, 0) = {'c', 0x01};  // underline
    out.clear();
    mono.Frame(b, b.Size(), kHidden, out);
    EXPECT_EQ(out, "\033[1ma\033[0;7mb\033[0;4mc") << "the cursor is still at home";
}

// The calls build on one another: position, visibility and shape are each sent when they differ
// from the last frame. Row 9 does not exist on a screen of 3 rows, so the cursor is hidden there,
// and the hidden cursor after it costs nothing.
TEST_F(TermScreenWriter, CursorPlacedShownAndShaped) {
    TScreenBuffer b = Filled({10, 3}, ' ', 0x07);
    Frame(b);
    EXPECT_EQ(Frame(b, {{4, 1}, true, false}), "\033[2;5H\033[?25h\033[3 q")
        << "overwrite: the underline cursor";
    EXPECT_EQ(Frame(b, {{4, 1}, true, false}), "") << "unchanged";
    EXPECT_EQ(Frame(b, {{4, 1}, true, true}), "\033[1 q") << "insert: the block";
    EXPECT_EQ(Frame(b, {{9, 9}, true, true}), "\033[?25l") << "outside the screen: hidden";
    EXPECT_EQ(Frame(b, {{0, 0}, false, false}), "");

    TTermCaps noShape = XtermCaps();
    noShape.CursorShape = nullptr;
    ScreenWriter plain(noShape, Utf8Glyphs(), MakeLookTable(TColorDepth::Sixteen));
    std::string out;
    plain.Frame(b, b.Size(), {{1, 1}, true, true}, out);
    EXPECT_NE(out.find("\033[?12;25h"), std::string::npos) << "no shapes: the very visible one";
}

// Invalidate drops all that is known of the terminal, so hiding the cursor and leaving line
// drawing are sent again. A change of size repaints the cells but keeps that knowledge, so its
// output starts at the attribute reset.
TEST_F(TermScreenWriter, InvalidateAndResizeRepaintEverything) {
    TScreenBuffer b = Filled({3, 1}, 'a', 0x07);
    Frame(b);
    writer.Invalidate();
    EXPECT_EQ(Frame(b), "\033[?25l\033(B\033[m\033[H\033[2J\033[37;40maaa")
        << "repainted, cursor state again";
    TScreenBuffer bigger = Filled({4, 1}, 'a', 0x07);
    EXPECT_EQ(Frame(bigger), "\033[m\033[H\033[2J\033[37;40maaaa");
    std::string out;
    writer.Frame(Filled({6, 2}, 'b', 0x07), {3, 1}, kHidden, out);
    EXPECT_EQ(out, "\033[m\033[H\033[2J\033[37;40mbbb") << "cells beyond the terminal left out";
}

// Leave undoes what was changed: the shape is reset after a frame that set one, and the cursor is
// shown if it was hidden. The first call finds it visible, so it sends no show sequence.
TEST_F(TermScreenWriter, LeaveGivesThePlainStateBack) {
    TScreenBuffer b = Filled({3, 1}, 'a', 0x1F);
    Frame(b, {{0, 0}, true, true});
    std::string out;
    writer.Leave(out);
    EXPECT_EQ(out, "\033[m\033[0 q");
    // Eight characters cover the six that hide the cursor and the first two of the switch out of
    // line drawing, enough to see that the opening state is sent anew.
    EXPECT_EQ(Frame(b).substr(0, 8), "\033[?25l\033(") << "afterwards nothing is assumed";
    out.clear();
    writer.Leave(out);
    EXPECT_EQ(out, "\033[m\033[?25h") << "a hidden cursor is shown again";
}

// With an automatic margin and no delayed wrap, printing in the last column of the last row would
// scroll the screen. Three of the four cells are sent; the 9 characters compared are "37;40m" and
// those three.
TEST_F(TermScreenWriter, BottomRightCellIsLeftAloneWhereItWouldScroll) {
    TTermCaps caps = XtermCaps();
    caps.AutoMargin = true;
    caps.DelayedWrap = false;
    ScreenWriter w(caps, Utf8Glyphs(), MakeLookTable(TColorDepth::Sixteen));
    std::string out;
    w.Frame(Filled({2, 2}, 'z', 0x07), {2, 2}, kHidden, out);
    EXPECT_EQ(out.substr(out.size() - 9), "37;40mzzz") << "wrapped at once, the last cell left";
}

// Bold must be off before the cursor moves, so a reset comes between the two cells. That reset
// loses the colours too, which is why the second cell sends 1;37;40 where the first needed just
// the 1. Plain colours do not force a reset: the first move goes out with them set.
TEST_F(TermScreenWriter, NoCursorMovesWithAttributesWhereThatIsUnsafe) {
    TTermCaps caps = XtermCaps();
    caps.MoveWithAttributes = false;
    ScreenWriter w(caps, Utf8Glyphs(), MakeLookTable(TColorDepth::Eight));
    TScreenBuffer b = Filled({10, 2}, ' ', 0x07);
    std::string out;
    w.Frame(b, b.Size(), kHidden, out);
    b.At(1, 0) = {'a', 0x0F};  // bold in eight colours
    b.At(8, 1) = {'b', 0x0F};
    out.clear();
    w.Frame(b, b.Size(), kHidden, out);
    EXPECT_EQ(out, "\033[1;2H\033[1ma\033[m\033[2;9H\033[1;37;40mb");
}

TEST_F(TermScreenWriter, LineDrawingSetOnTerminalsWithoutUnicode) {
    const TGlyphTable acs = MakeGlyphTable(
        false, [](char32_t) { return 1; }, [](char c) { return c != 'a' ? c : '\0'; });
    ScreenWriter w(XtermCaps(), acs, MakeLookTable(TColorDepth::Sixteen));
    TScreenBuffer b = Filled({6, 1}, ' ', 0x07);
    Put(b, 0, 0, "\xC9\xCD\xBB\x82\xB0\xC4", 0x07);  // corner, lines, e acute, shade, line
    std::string out;
    w.Frame(b, b.Size(), kHidden, out);
    // Skips the opening sequences and the colours by searching for the end of the SGR, leaving the
    // glyphs and their switches to compare.
    EXPECT_EQ(out.substr(out.find("40m") + 3), "\033(0lqk\033(Be#\033(0q")
        << "runs of line drawing share one switch; no shade in this terminal's set";
}

// Whatever bytes the views write, a frame carries no control character of its own: with
// capability strings free of them, the whole output is free of them.
TEST(TermScreenWriterBytes, NoControlCharacterInAnyFrame) {
    // These strings are printable text in place of escape sequences, so a control byte in the
    // output can only come from the cells.
    TTermCaps caps;
    caps.MoveTo = [](int row, int col) {
        return "{cup " + std::to_string(row) + "," + std::to_string(col) + "}";
    };
    caps.Foreground = [](int c) { return "{fg " + std::to_string(c) + "}"; };
    caps.Background = [](int c) { return "{bg " + std::to_string(c) + "}"; };
    caps.Reset = "{sgr0}";
    caps.Clear = "{clear}";
    caps.AcsOn = "{smacs}";
    caps.AcsOff = "{rmacs}";
    for (bool utf8 : {true, false}) {
        const TGlyphTable glyphs = MakeGlyphTable(
            utf8, [](char32_t) { return 1; }, [](char c) { return c; });
        ScreenWriter w(caps, glyphs, MakeLookTable(TColorDepth::Sixteen));
        TScreenBuffer b({16, 16});
        // The number is stored directly as the cell's character, without Cp437Cell, so values
        // below 0x20 and 0x7F reach the writer as they are.
        for (int i = 0; i < 256; ++i) b.At(i % 16, i / 16) = {static_cast<std::uint8_t>(i), 0x07};
        std::string out;
        w.Frame(b, b.Size(), kHidden, out);
        for (const char ch : out) {
            // Where char is signed, the bytes of a UTF-8 sequence are negative and would fail the
            // comparison with 0x20.
            const auto c = static_cast<unsigned char>(ch);
            EXPECT_TRUE(c >= 0x20 && c != 0x7F) << "utf8=" << utf8 << " byte " << int(c);
        }
        if (!utf8) {
            for (const char ch : out) {
                EXPECT_LT(static_cast<unsigned char>(ch), 0x80) << "ASCII only without UTF-8";
            }
        }
    }
}

TEST(TermScreenWriterBytes, WideOrUnknownGlyphsFallBack) {
    // A terminal that counts the smiling face as two columns: its ASCII stand-in keeps the
    // layout.
    const TGlyphTable glyphs = MakeGlyphTable(
        true, [](char32_t u) { return u == U'\u263A' ? 2 : 1; }, [](char) { return '\0'; });
    // 0x01 is the face that the width callback calls two columns wide; 0x02, its neighbour, is
    // reported as one and keeps its Unicode form.
    EXPECT_EQ(glyphs[0x01].Bytes, "o");
    EXPECT_EQ(glyphs[0x02].Bytes, "\u263B");
    EXPECT_EQ(glyphs[0xC4].Bytes, "\u2500");
    EXPECT_FALSE(glyphs[0xC4].Acs);
}

}  // namespace

}  // namespace kalviron
