// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/keys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kalviron/framework/controls/hot_key.h"
#include "kalviron/framework/terminal/t_screen_buffer.h"
#include "kalviron/framework/views/t_draw_buffer.h"
#include "kalviron/framework/views/t_group.h"
#include "support/ascii_case_cases.h"

namespace kalviron {

namespace {

// Checks how characters, key codes and the hot keys of titles map to one another, then how the
// draw and screen buffers keep writes within their bounds. The key tests run tables of cases
// through one function each; the one for hot key events also builds an owner, because the answer
// depends on the owner's phase. The draw buffer test is a single sequence in which each step works
// on the cells left by the earlier ones, so moving or removing a step changes the later
// expectations.
TEST(KeysTest, AltCodesOfLettersAndDigitsBothWays) {
    struct Case {
        char C;
        std::uint16_t Code;
    };
    const Case cases[] = {{'a', kbAltA}, {'A', kbAltA}, {'q', kbAltQ}, {'M', kbAltM},
                          {'z', kbAltZ}, {'1', kbAlt1}, {'9', kbAlt9}, {'0', kbAlt0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.C);
        EXPECT_EQ(GetAltCode(c.C), c.Code);
        // GetAltChar gives back the capital, so 'a' is expected as 'A'. Capitals and digits sort
        // below 'a' in ASCII and are expected unchanged.
        const char back = c.C >= 'a' ? static_cast<char>(c.C - 'a' + 'A') : c.C;
        EXPECT_EQ(GetAltChar(c.Code), back);
    }
    for (char c : {' ', '-', '~', '\0', '\x80'}) EXPECT_EQ(GetAltCode(c), 0) << int(c);
    // Case folds as everywhere: each character of a text, capital or small, is the same key.
    for (const auto& c : ascii_case_cases::kCases) {
        // One index runs through all three strings, so upper and lower must be at least as long as
        // text.
        for (std::size_t i = 0; i < c.text.size(); ++i) {
            EXPECT_EQ(GetAltCode(c.upper[i]), GetAltCode(c.text[i])) << c.text << " at " << i;
            EXPECT_EQ(GetAltCode(c.lower[i]), GetAltCode(c.text[i])) << c.text << " at " << i;
        }
    }
    // Key codes that aren't Alt with a letter or digit give 0, even when they carry a character,
    // as the code of 'a' does.
    for (std::uint16_t code : {kbF1, kbNoKey, kbEnter, KeyCodeOfChar('a'), kbCtrlA}) {
        EXPECT_EQ(GetAltChar(code), 0) << code;
    }
}

TEST(KeysTest, TypedCharactersGetTheScanCodeOfTheirKey) {
    struct Case {
        std::uint8_t C;
        std::uint16_t Code;
    };
    // The high byte is the key and the low byte the character: 'a' is 0x1E61 and 'A' 0x1E41, one
    // key 0x1E with 0x61 or 0x41. In the same way '1' and '!' share key 0x02.
    const Case cases[] = {
        {'a', 0x1E61},  {'A', 0x1E41},   {'z', 0x2C7A},   {'1', 0x0231}, {'!', 0x0221},
        {'0', 0x0B30},  {' ', kbSpace},  {'\r', kbEnter}, {'\t', kbTab}, {0x1B, kbEsc},
        {0x08, kbBack}, {0x01, kbCtrlA}, {0x1A, kbCtrlZ}, {'/', 0x352F}, {'~', 0x297E},
        {0x82, 0x0082},  // CP437 e-acute: no key of its own
    };
    for (const Case& c : cases) EXPECT_EQ(KeyCodeOfChar(c.C), c.Code) << int(c.C);
    // A letter's key is the same in either case.
    for (const auto& c : ascii_case_cases::kCases) {
        for (std::size_t i = 0; i < c.text.size(); ++i) {
            const auto scan = [](char ch) {
                // The shift drops the character, which differs between the cases, and leaves the
                // scan code to compare.
                return KeyCodeOfChar(static_cast<std::uint8_t>(ch)) >> 8;
            };
            EXPECT_EQ(scan(c.upper[i]), scan(c.lower[i])) << c.text << " at " << i;
        }
    }
}

TEST(KeysTest, HotKeyIsTheUpperCaseCharacterAfterTheTilde) {
    struct Case {
        const char* Title;
        char Key;
    };
    // The first character after the first tilde counts, so "~F1~ Help" gives 'F'. A tilde with
    // nothing after it, or directly followed by another, gives 0.
    const Case cases[] = {{"~R~ead", 'R'},
                          {"N~c~1", 'C'},
                          {"Non Cache ~1~", '1'},
                          {"Quit", 0},
                          {"", 0},
                          {"trailing~", 0},
                          {"~~", 0},
                          {"R~P~L", 'P'},
                          {"~F1~ Help", 'F'},
                          // UTF-8: the CP437 byte a typed key carries, or none without one.
                          {"~\xC3\x96~ffnen", '\x99'},
                          {"~\xC3\xB6~ffnen", '\x99'},
                          {"~\xE6\x97\xA5~", 0}};
    for (const Case& c : cases) EXPECT_EQ(HotKey(c.Title), c.Key) << c.Title;
}

// Alt+letter always; the plain character, in either case, only in the owner's post-process
// phase; never a key that only looks alike, nor anything for a title without a hot key.
TEST(KeysTest, HotKeyEventsByPhase) {
    struct Case {
        const char* Name;
        char Hot;
        TEvent Event;
        TPhase Phase;
        bool Matches;
    };
    // Two rows guard against chance matches. A title without a hot key has 0, which must not equal
    // the missing character of F1, and the command carries the same number as Alt+R, so the
    // event's type has to be checked before its code.
    const Case cases[] = {
        {"Alt+letter, focused phase", 'R', TEvent::Key(kbAltR), TPhase::phFocused, true},
        {"Alt+letter, pre-process", 'R', TEvent::Key(kbAltR), TPhase::phPreProcess, true},
        {"Alt+digit", '1', TEvent::Key(kbAlt1), TPhase::phFocused, true},
        {"another Alt+letter", 'R', TEvent::Key(kbAltE), TPhase::phFocused, false},
        {"lower case, post-process", 'R', TEvent::Key(KeyCodeOfChar('r')), TPhase::phPostProcess,
         true},
        {"upper case, post-process", 'R', TEvent::Key(KeyCodeOfChar('R')), TPhase::phPostProcess,
         true},
        {"plain letter, focused phase", 'R', TEvent::Key(KeyCodeOfChar('r')), TPhase::phFocused,
         false},
        {"plain letter, pre-process", 'R', TEvent::Key(KeyCodeOfChar('r')), TPhase::phPreProcess,
         false},
        {"Ctrl+letter, post-process", 'R', TEvent::Key(kbCtrlR), TPhase::phPostProcess, false},
        {"no hot key, a key without a character", 0, TEvent::Key(kbF1), TPhase::phPostProcess,
         false},
        {"a command, not a key", 'R', TEvent::Command(kbAltR), TPhase::phPostProcess, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TGroup owner(TRect(0, 0, 10, 1));
        TView* view = owner.Insert(std::make_unique<TView>(TRect(0, 0, 5, 1)));
        // The phase is read from the view's owner, so it is set there and not on the view.
        owner.Phase = c.Phase;
        EXPECT_EQ(IsHotKeyEvent(*view, c.Hot, c.Event), c.Matches);
    }
    // Without an owner there is no post-process phase: only Alt+letter.
    const TView alone(TRect(0, 0, 5, 1));
    EXPECT_TRUE(IsHotKeyEvent(alone, 'Q', TEvent::Key(kbAltQ)));
    EXPECT_FALSE(IsHotKeyEvent(alone, 'Q', TEvent::Key(KeyCodeOfChar('q'))));
}

std::string Chars(const TDrawBuffer& b, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(b[i].Char));
    return s;
}

TEST(DrawBufferTest, MoveOperationsAndTheirClipping) {
    TDrawBuffer b;
    b.MoveChar(0, '.', 0x17, 10);
    // The tildes switch between the two attributes and take no cell: F1 gets the high byte 0x74,
    // the rest the low byte 0x70, and 7 cells are written. Cells 8 and 9 keep the dots and 0x17.
    EXPECT_EQ(b.MoveCStr(1, "~F1~ Help", 0x7470), 7);
    EXPECT_EQ(Chars(b, 10), ".F1 Help..");
    EXPECT_EQ(b[1].Attr, 0x74);
    EXPECT_EQ(b[2].Attr, 0x74);
    EXPECT_EQ(b[3].Attr, 0x70);
    EXPECT_EQ(b[9].Attr, 0x17);
    EXPECT_EQ(TDrawBuffer::CStrLen("~F1~ Help"), 7);

    // Attribute 0 keeps the attributes, character 0 the characters.
    b.MoveStr(0, "ab", 0);
    EXPECT_EQ(b[0].Attr, 0x17);
    b.MoveChar(0, '\0', 0x4E, 2);
    EXPECT_EQ(Chars(b, 2), "ab");
    EXPECT_EQ(b[1].Attr, 0x4E);

    // Nothing is written outside the buffer, from either end.
    EXPECT_EQ(b.MoveStr(-2, "xyz", 0x01), 1);
    EXPECT_EQ(Chars(b, 2), "zb");
    EXPECT_EQ(b.MoveStr(TDrawBuffer::MaxWidth - 1, "pq", 0x01), 1);
    EXPECT_EQ(b[TDrawBuffer::MaxWidth - 1].Char, 'p');
    // Of the 100 cells asked for, the last two exist. The next call covers cells -5 to -3 and so
    // writes nothing, which leaves the z in cell 0.
    b.MoveChar(TDrawBuffer::MaxWidth - 2, '#', 0x01, 100);
    b.MoveChar(-5, '#', 0x01, 3);
    EXPECT_EQ(b[0].Char, 'z');
    // The clipped a still uses up its column, so b lands on cell 0 and c on cell 1.
    EXPECT_EQ(b.MoveCStr(-1, "~a~bc", 0x0102), 2);
    EXPECT_EQ(Chars(b, 2), "bc");
    b.PutChar(-1, 'x');
    b.PutAttribute(TDrawBuffer::MaxWidth, 0x55);
    TDrawBuffer c;
    // Copies the first four cells of b: the "bc" just written, then the "1 " left from "F1 Help".
    // The three cells before them are the blanks of a new buffer.
    c.MoveBuf(3, b.Data(), 4);
    EXPECT_EQ(Chars(c, 7), "   bc1 ");
    // One cell is left before the end, so just the first of the ten is copied.
    c.MoveBuf(TDrawBuffer::MaxWidth - 1, b.Data(), 10);
    EXPECT_EQ(c[TDrawBuffer::MaxWidth - 1].Char, 'b');
}

TEST(ScreenBufferTest, ResizeBlanksAndNeverGoesNegative) {
    TScreenBuffer s({3, 2});
    s.At(2, 1).Char = 'x';
    EXPECT_EQ(s.Row(1)[2].Char, 'x');
    // A negative width becomes 0 while the height is kept, so there are rows but no cell in them,
    // and Contains is false even for the origin.
    s.Resize({-4, 5});
    EXPECT_EQ(s.Size(), (TPoint{0, 5}));
    EXPECT_FALSE(s.Contains({0, 0}));
    s.Resize({2, 2});
    EXPECT_EQ(s.At(1, 1), TScreenCell{});
}

}  // namespace

}  // namespace kalviron
