// SPDX-License-Identifier: MIT
// The writer and characters outside CP437: wide ones, combining marks, and terminals whose
// locale is not UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "framework/terminal/writer_fixtures.h"
#include "kalviron/base/unicode_text.h"
#include "kalviron/framework/terminal/screen_cell.h"
#include "kalviron/framework/terminal/tty/screen_writer.h"
#include "kalviron/framework/terminal/tty/terminal_colors.h"

namespace kalviron {

namespace {

// Writes UTF-8 text into row y from column x as the views do: a wide grapheme as its two halves,
// mending what it overwrites.
void PutText(TScreenBuffer& b, int x, int y, std::string_view utf8) {
    const int from = x;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t end = NextGraphemeEnd(utf8, pos);
        const std::string_view grapheme = utf8.substr(pos, end - pos);
        const bool wide = GraphemeWidth(grapheme) == 2;
        b.At(x++, y) = {InternGrapheme(grapheme), 0x07, wide ? TCellPart::Wide : TCellPart::Narrow};
        if (wide) b.At(x++, y) = {0, 0x07, TCellPart::Continuation};
        pos = end;
    }
    MendWideCells(&b.At(0, y), b.Size().x, from, x);
}

ScreenWriter Writer(bool utf8) {
    TTermCaps caps = XtermCaps();
    caps.Utf8 = utf8;
    return ScreenWriter(caps,
                        MakeGlyphTable(
                            utf8, [](char32_t) { return 1; }, [](char c) { return c; }),
                        MakeLookTable(TColorDepth::None));
}

// Two frames: all dots, then `text` at column x; what the second costs.
std::string Change(ScreenWriter& w, TScreenBuffer& b, int x, std::string_view text,
                   const TCursorState& cursor = {}) {
    std::string out;
    w.Frame(b, b.Size(), cursor, out);
    PutText(b, x, 0, text);
    out.clear();
    w.Frame(b, b.Size(), cursor, out);
    return out;
}

TScreenBuffer Dots(int width) {
    TScreenBuffer b({width, 1});
    for (int x = 0; x < width; ++x) b.At(x, 0) = Cp437Cell('.', 0x07);
    return b;
}

TEST(TermScreenWriterWide, CharactersOutsideCp437AsThemselvesOrAsQuestionMarks) {
    struct Case {
        const char* Name;
        bool Utf8;
        std::string Text;
        std::string Sent;
    } const cases[] = {
        // No move between them: the writer knows where each leaves the cursor.
        {"wide, narrow, combined, narrow", true,
         "\xE6\x97\xA5"
         "ae\xCC\x81"
         "b",
         "\033[1;2H\xE6\x97\xA5"
         "ae\xCC\x81"
         "b"},
        {"an emoji sequence joined by ZWJ is one wide cell", true,
         "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9x",
         "\033[1;2H\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9x"},
        {"without UTF-8: '?' in each cell of a wide one, a combined letter as its base", false,
         "\xE6\x97\xA5"
         "ae\xCC\x81\xC5\x91",
         "\033[1;2H??ae?"},
        {"CP437 characters as the glyph table has them: line drawing, an ASCII look-alike", false,
         "\xE2\x94\x80\xC3\xA9", "\033[1;2H\033(0q\033(Be"},
    };
    for (const Case& c : cases) {
        ScreenWriter w = Writer(c.Utf8);
        TScreenBuffer b = Dots(10);
        EXPECT_EQ(Change(w, b, 1, c.Text), c.Sent) << c.Name;
    }
}

TEST(TermScreenWriterWide, TheCursorNeedsNoMoveRightAfterAWideCharacter) {
    ScreenWriter w = Writer(true);
    TScreenBuffer b = Dots(10);
    TCursorState cursor;
    cursor.Visible = true;
    cursor.Where = {4, 0};
    EXPECT_EQ(Change(w, b, 0, "\xE6\x97\xA5\xE6\x9C\xAC", cursor),
              "\033[1;1H\xE6\x97\xA5\xE6\x9C\xAC");
}

TEST(TermScreenWriterWide, AHalfOverwrittenResendsWhatTheOtherHalfBecame) {
    ScreenWriter w = Writer(true);
    TScreenBuffer b = Dots(10);
    Change(w, b, 2, "\xE6\x97\xA5\xE6\x9C\xAC");  // 日本 in columns 2 to 5
    std::string out;
    PutText(b, 3, 0, "x");  // over the right half of 日
    w.Frame(b, b.Size(), {}, out);
    EXPECT_EQ(out, "\033[1;3H x");
    out.clear();
    PutText(b, 4, 0, "\xE8\xAA\x9E");  // 語 over 本
    w.Frame(b, b.Size(), {}, out);
    EXPECT_EQ(out, "\xE8\xAA\x9E") << "right after the x: no move";
}

TEST(TermScreenWriterWide, AWideCharacterCutByTheTerminalsEdgeIsABlank) {
    ScreenWriter w = Writer(true);
    TScreenBuffer b = Dots(4);
    PutText(b, 2, 0, "\xE6\x97\xA5");
    std::string out;
    w.Frame(b, {3, 1}, {}, out);
    EXPECT_EQ(out.substr(out.rfind('J') + 1), "..") << "the blank after a clear is not sent";
}

TEST(TermScreenWriterWide, NoControlCharacterOrMalformedTextReachesTheTerminal) {
    ScreenWriter w = Writer(true);
    TScreenBuffer b = Dots(6);
    b.At(0, 0) = {U'\x1B', 0x07};                     // ESC as a character
    b.At(1, 0) = {InternGrapheme("a\x1B[2J"), 0x07};  // a grapheme that is none
    b.At(2, 0) = {U'\u65E5', 0x07};                   // wide, in a narrow cell
    b.At(3, 0) = {U'a', 0x07, TCellPart::Wide};       // narrow, in a wide one
    b.At(4, 0) = {0, 0x07, TCellPart::Continuation};
    std::string out;
    w.Frame(b, b.Size(), {}, out);
    EXPECT_EQ(out.substr(out.rfind('J') + 1), "?????.") << "a wide cell: one in each half";
}

}  // namespace

}  // namespace kalviron
