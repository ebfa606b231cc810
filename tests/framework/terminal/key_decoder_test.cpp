// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/tty/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kalviron/framework/terminal/keys.h"
#include "support/utf8_cases.h"

namespace kalviron {

namespace {

// A paste as "p:TEXT", printable ASCII as itself and every other byte as \xNN, with "!" after
// it when the paste is incomplete.
std::string PasteText(const TEvent& paste) {
    // EXPECT_EQ and not ASSERT_EQ, which can return only from a function without a result. A wrong
    // event type is recorded and the text is still built.
    EXPECT_EQ(paste.What, evPaste);
    std::string text = "p:";
    char buf[8];
    for (char c : paste.Paste.Text) {
        // Where char is signed, 0x82 would be negative and %02X would print it as FFFFFF82.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) {
            text += c;
        } else {
            std::snprintf(buf, sizeof buf, "\\x%02X", b);
            text += buf;
        }
    }
    // The mark is plain text, so a complete paste ending in "!" would read like an incomplete one.
    // No pasted text in the cases below holds a "!".
    return paste.Paste.Incomplete ? text + "!" : text;
}

// What a run of bytes decodes to, fed one byte at a time, as text: "k:XXXX/SS" per key (code
// and shift state in hex), "m:ACTION,button,x,y/SS" per mouse report, PasteText per paste.
std::string Decode(std::string_view bytes, bool expire = false, bool utf8 = true) {
    // A decoder of its own for each call, so nothing half read in one case can reach the next.
    KeyDecoder decoder(utf8);
    std::vector<TDecodedInput> out;
    // One call per byte means a sequence has to survive in the decoder's state from call to call.
    // WholeChunksDecodeAsByteByByte covers the other way, many sequences in one call.
    for (char c : bytes) decoder.Feed(static_cast<std::uint8_t>(c), out);
    // Expire stands for the delay running out with no further byte. Without it, what is still half
    // read leaves no trace in the result: an Esc alone gives "".
    if (expire) decoder.Expire(out);
    std::string text;
    char buf[64];
    for (const auto& d : out) {
        // The blank goes between items and not after the last, so an expected "" means that no
        // event came at all.
        if (!text.empty()) text += ' ';
        if (d.Kind == TDecodedInput::Type::Paste) {
            text += PasteText(d.Key);
            continue;
        }
        if (d.Kind == TDecodedInput::Type::Key) {
            EXPECT_EQ(d.Key.What, evKeyDown);
            std::snprintf(buf, sizeof buf, "k:%04X/%02X", d.Key.KeyDown.KeyCode,
                          d.Key.KeyDown.ShiftState);
        } else {
            // Kind is used as the index, so the names must stand in the order of the enumerators,
            // and a new action needs a name here before it can be printed.
            static const char* const kActions[] = {"press", "release", "motion", "wheelup",
                                                   "wheeldown"};
            std::snprintf(buf, sizeof buf, "m:%s,%d,%d,%d/%02X",
                          kActions[static_cast<int>(d.Mouse.Kind)], d.Mouse.Button, d.Mouse.Where.x,
                          d.Mouse.Where.y, d.Mouse.ShiftState);
        }
        text += buf;
    }
    return text;
}

// Builds the expected text in the very format Decode writes, so the two compare as strings:
// K(0x1E61) is "k:1E61/00". In the code of a plain letter the low byte is the character, here 0x61
// for "a", and the high byte is the key.
std::string K(std::uint16_t code, std::uint8_t shift = 0) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "k:%04X/%02X", code, shift);
    return buf;
}

struct Case {
    const char* Name;
    // A std::string and not a char pointer, so that a NUL byte can be part of the input, as in the
    // Ctrl+Space case.
    std::string Bytes;
    std::string Expected;
};

// Decodes with the defaults, UTF-8 and no expiry, so a case that ends in the middle of a sequence
// shows nothing for it. EXPECT_EQ lets the rest of the table run after a failure, and the name
// tells which case it was.
void RunTable(const std::vector<Case>& cases) {
    for (const auto& c : cases) EXPECT_EQ(Decode(c.Bytes), c.Expected) << c.Name;
}

// Kept apart from what follows it: a hex escape takes in all the hex digits after it, so "\x1b"
// with an "a" behind it in one literal would be a single escape. As a std::string it also makes E
// + "[A" a concatenation.
const std::string E = "\033";

// A single byte has to stand for the whole key. CR is Enter and LF is Ctrl+Enter, 0x7F and 0x08
// are both Backspace, and a capital arrives with shift state 0, its case showing in the low byte
// alone: 0x1E41 against 0x1E61.
TEST(TermKeyDecoder, PlainAndControlKeys) {
    RunTable({
        {"letter", "a", K(0x1E61)},
        {"capital", "A", K(0x1E41)},
        {"digit", "7", K(0x0837)},
        {"punctuation", ",", K(0x332C)},
        {"space", " ", K(kbSpace)},
        {"enter", "\r", K(kbEnter)},
        {"ctrl+enter", "\n", K(kbCtrlEnter, kbCtrlShift)},
        {"tab", "\t", K(kbTab)},
        {"backspace 127", "\x7f", K(kbBack)},
        {"backspace 8", "\b", K(kbBack)},
        {"ctrl+a", "\x01", K(kbCtrlA, kbCtrlShift)},
        {"ctrl+c is a key", "\x03", K(kbCtrlC, kbCtrlShift)},
        {"ctrl+z", "\x1a", K(kbCtrlZ, kbCtrlShift)},
        {"ctrl+space has no key", std::string(1, '\0'), ""},
        {"several", "ab\r", K(0x1E61) + " " + K(0x3062) + " " + K(kbEnter)},
    });
}

// Terminals send the same key as Esc O (SS3) or Esc [ (CSI) with a final letter, or as a number
// with a tilde. The numbers have gaps: F5 is 15 but F6 is 17, F10 is 21 but F11 is 23. A second
// parameter is 1 plus the modifier bits, Shift 1, Alt 2 and Ctrl 4: in "[1;5P" 5 - 1 = 4 is Ctrl,
// so the key is kbCtrlF1 with state 0x04.
TEST(TermKeyDecoder, FunctionKeysInEveryForm) {
    // A number that names no key, such as 99, must give nothing, not the characters "99~".
    RunTable({
        {"F1 SS3", E + "OP", K(kbF1)},
        {"F4 SS3", E + "OS", K(kbF4)},
        {"F1 tilde", E + "[11~", K(kbF1)},
        {"F5 tilde", E + "[15~", K(kbF5)},
        {"F6 tilde", E + "[17~", K(kbF6)},
        {"F10 tilde", E + "[21~", K(kbF10)},
        {"F11 tilde", E + "[23~", K(kbF11)},
        {"F12 tilde", E + "[24~", K(kbF12)},
        {"F1 CSI", E + "[P", K(kbF1)},
        {"F3 CSI 1;", E + "[1R", K(kbF3)},
        {"F1 Linux console", E + "[[A", K(kbF1)},
        {"F5 Linux console", E + "[[E", K(kbF5)},
        {"shift+F1", E + "[1;2P", K(kbShiftF1, 0x03)},
        {"ctrl+F1", E + "[1;5P", K(kbCtrlF1, 0x04)},
        {"alt+F1", E + "[1;3P", K(kbAltF1, 0x08)},
        {"shift+F1 old SS3", E + "O2P", K(kbShiftF1, 0x03)},
        {"shift+F1 SS3 1;", E + "O1;2P", K(kbShiftF1, 0x03)},
        {"shift+F5", E + "[15;2~", K(0x5800, 0x03)},
        {"alt+F10", E + "[21;3~", K(0x7100, 0x08)},
        {"shift+F11", E + "[23;2~", K(0x8700, 0x03)},
        {"ctrl+F12", E + "[24;5~", K(0x8A00, 0x04)},
        {"ctrl+F2", E + "[1;5Q", K(0x5F00, 0x04)},
        {"unknown tilde number", E + "[99~", ""},
    });
}

// Modifiers add up in the shift state while the key code follows one of them: in "[1;6D" 6 - 1 = 5
// is Shift and Ctrl, so the state is 0x03 + 0x04 = 0x07 and the code is that of Ctrl+Left.
// Shift+Up has no code of its own and differs from Up by its state alone.
TEST(TermKeyDecoder, CursorAndEditingKeys) {
    // The rxvt forms carry the modifier in the last byte and not in a parameter: "[2$" is
    // Shift+Ins, "[3^" is Ctrl+Del, "[a" is Shift+Up and "Od" is Ctrl+Left. The last letter's case
    // therefore matters, "[A" being a plain Up.
    RunTable({
        {"up CSI", E + "[A", K(kbUp)},
        {"down CSI", E + "[B", K(kbDown)},
        {"right CSI", E + "[C", K(kbRight)},
        {"left CSI", E + "[D", K(kbLeft)},
        {"up SS3", E + "OA", K(kbUp)},
        {"left SS3", E + "OD", K(kbLeft)},
        {"home CSI", E + "[H", K(kbHome)},
        {"end CSI", E + "[F", K(kbEnd)},
        {"home SS3", E + "OH", K(kbHome)},
        {"end SS3", E + "OF", K(kbEnd)},
        {"home 1~", E + "[1~", K(kbHome)},
        {"end 4~", E + "[4~", K(kbEnd)},
        {"home rxvt 7~", E + "[7~", K(kbHome)},
        {"end rxvt 8~", E + "[8~", K(kbEnd)},
        {"ins", E + "[2~", K(kbIns)},
        {"del", E + "[3~", K(kbDel)},
        {"pgup", E + "[5~", K(kbPgUp)},
        {"pgdn", E + "[6~", K(kbPgDn)},
        {"ctrl+left", E + "[1;5D", K(kbCtrlLeft, 0x04)},
        {"ctrl+right", E + "[1;5C", K(kbCtrlRight, 0x04)},
        {"ctrl+home", E + "[1;5H", K(kbCtrlHome, 0x04)},
        {"ctrl+end", E + "[1;5F", K(kbCtrlEnd, 0x04)},
        {"ctrl+pgup", E + "[5;5~", K(kbCtrlPgUp, 0x04)},
        {"ctrl+pgdn", E + "[6;5~", K(kbCtrlPgDn, 0x04)},
        {"shift+ins", E + "[2;2~", K(kbShiftIns, 0x03)},
        {"shift+del", E + "[3;2~", K(kbShiftDel, 0x03)},
        {"ctrl+ins", E + "[2;5~", K(kbCtrlIns, 0x04)},
        {"ctrl+del", E + "[3;5~", K(kbCtrlDel, 0x04)},
        {"shift+up keeps the code", E + "[1;2A", K(kbUp, 0x03)},
        {"alt+up", E + "[1;3A", K(0x9800, 0x08)},
        {"ctrl+shift+left", E + "[1;6D", K(kbCtrlLeft, 0x07)},
        {"rxvt shift+ins", E + "[2$", K(kbShiftIns, 0x03)},
        {"rxvt ctrl+del", E + "[3^", K(kbCtrlDel, 0x04)},
        {"rxvt shift+up", E + "[a", K(kbUp, 0x03)},
        {"rxvt ctrl+left", E + "Od", K(kbCtrlLeft, 0x04)},
        {"shift+tab", E + "[Z", K(kbShiftTab, 0x03)},
        {"keypad enter", E + "OM", K(kbEnter)},
        {"keypad 5", E + "Ou", K(0x0635)},
        {"keypad minus", E + "Om", K(0x0C2D)},
    });
}

// Esc and a byte together make the Alt key of that byte. Letter case is not kept: "X" gives kbAltX
// with state 0x08 and no Shift bits. A control byte keeps its Ctrl code and adds Alt, 0x04 + 0x08
// = 0x0C.
TEST(TermKeyDecoder, AltKeysSentAsEscPrefix) {
    // The prefix holds for one key, so in Esc b c the "c" is plain text again. A second Esc
    // settles the first as the Esc key and is itself a new prefix, which is why Esc Esc a is Esc
    // and then Alt+A. A comma after Esc gives nothing, not a plain comma.
    RunTable({
        {"alt+a", E + "a", K(kbAltA, 0x08)},
        {"alt+shift+x", E + "X", K(kbAltX, 0x08)},
        {"alt+1", E + "1", K(kbAlt1, 0x08)},
        {"alt+0", E + "0", K(kbAlt0, 0x08)},
        {"alt+minus", E + "-", K(0x8200, 0x08)},
        {"alt+backspace", E + "\x7f", K(0x0E00, 0x08)},
        {"ctrl+alt+a", E + "\x01", K(kbCtrlA, 0x0C)},
        {"alt+comma has no key", E + ",", ""},
        {"esc esc: the first is Esc", E + E + "a", K(kbEsc) + " " + K(kbAltA, 0x08)},
        {"alt+letter then text", E + "bc", K(kbAltB, 0x08) + " " + K(0x2E63)},
    });
}

// An Esc on its own is only known to be one when no byte follows within the delay.
TEST(TermKeyDecoder, EscAloneNeedsTheDelay) {
    {
        KeyDecoder d;
        std::vector<TDecodedInput> out;
        // At this point the byte may be the Esc key, an Alt prefix or the start of a sequence, so
        // it is held back and Pending tells the caller to wait.
        d.Feed(0x1B, out);
        EXPECT_TRUE(out.empty());
        EXPECT_TRUE(d.Pending());
        d.Expire(out);
        // ASSERT_EQ, since the next line reads out[0].
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].Key.KeyDown.KeyCode, kbEsc);
        EXPECT_FALSE(d.Pending());
    }
    struct ExpireCase {
        const char* Name;
        std::string Bytes;
        std::string Expected;
    };
    // What an expiry makes of a half depends on whether it can stand as a key. Esc can, and so can
    // Esc O, which is both the SS3 prefix and Alt+O. Esc [ and anything longer is dropped, as is a
    // character with bytes still to come.
    const std::vector<ExpireCase> cases = {
        {"esc", E, K(kbEsc)},
        {"esc esc", E + E, K(kbEsc) + " " + K(kbEsc)},
        {"esc O alone is alt+O", E + "O", K(kbAltO, 0x08)},
        {"esc [ alone is dropped", E + "[", ""},
        {"an unfinished sequence is dropped", E + "[1;5", ""},
        {"an unfinished character is dropped", "\xC3", ""},
        {"nothing pending: nothing", "a", K(0x1E61)},
    };
    for (const auto& c : cases) EXPECT_EQ(Decode(c.Bytes, true), c.Expected) << c.Name;

    KeyDecoder d;
    std::vector<TDecodedInput> out;
    d.Feed(E + "[1;5", out);
    EXPECT_TRUE(d.Pending()) << "a sequence still being read waits for its end";
    // The expiry must add no event and must forget the parameters. If "[1;5" were still held, the
    // "z" below would be taken as its final byte instead of giving 0x2C7A, the key with 0x7A as
    // its character.
    d.Expire(out);
    d.Feed("z", out);
    ASSERT_EQ(out.size(), 1u) << "after expiry the decoder starts afresh";
    EXPECT_EQ(out[0].Key.KeyDown.KeyCode, 0x2C7A);
}

// A sequence has to be read to its end even when it means nothing, or the rest of it would show up
// as typed characters. So "[?1;2c" gives no key at all, not even for its last letter.
TEST(TermKeyDecoder, UnknownAndBrokenSequencesNeverBecomeText) {
    // Forty digits are more than any parameter needs, yet the sequence still ends at its tilde and
    // the "x" after it is the one key. A byte that cannot belong to a sequence ends it and is
    // decoded afresh: "[1;5" and CR give Enter, and "[1" followed by Esc a gives Alt+A.
    RunTable({
        {"focus report", E + "[I", ""},
        {"device attributes answer", E + "[?1;2c", ""},
        {"bracketed paste marker", E + "[200~", ""},
        {"sub-parameters", E + "[1:2A", ""},
        {"key of no PC form", E + "[1;5E", ""},
        {"overlong parameters are swallowed whole", E + "[" + std::string(40, '1') + "~x",
         K(0x2D78)},
        {"cut short by a control byte", E + "[1;5\r", K(kbEnter)},
        {"cut short by Esc", E + "[1" + E + "a", K(kbAltA, 0x08)},
        {"cut short by a non-ASCII byte", E + "[1\xC3\xA9", K(0x0082)},
        {"unknown SS3", E + "Oz", ""},
        {"linux console, not F", E + "[[Z", ""},
    });
}

// Text beyond ASCII becomes a key code with a zero high byte and the CP437 byte below it. C3 A9 is
// U+00E9, CP437 byte 0x82, so the code is 0x0082. The zero high byte keeps glyphs of control codes
// apart from keys: the smiling face is 0x0001 with no Ctrl state. A character with no CP437 byte
// becomes kbForeignChar.
TEST(TermKeyDecoder, Utf8TextToCp437) {
    // The "b" after the euro sign stands in a literal of its own because "\xACb" would be read as
    // one hex escape. Alt reaches a CP437 letter as state 0x08 on its ordinary code, and is
    // dropped for a foreign character or a control glyph. The byte that cuts a character short is
    // decoded itself: C3 and "(" give the key "(" alone.
    RunTable({
        {"e acute", "\xC3\xA9", K(0x0082)},
        {"u umlaut", "\xC3\xBC", K(0x0081)},
        {"sharp s", "\xC3\x9F", K(0x00E1)},
        {"pound", "\xC2\xA3", K(0x009C)},
        {"light shade, three bytes", "\xE2\x96\x91", K(0x00B0)},
        {"smiling face is CP437 1, not Ctrl+A", "\xE2\x98\xBA", K(0x0001)},
        {"house is 7Fh, not Backspace", "\xE2\x8C\x82", K(0x007F)},
        {"euro sign has no CP437 form", "\xE2\x82\xAC", K(kbForeignChar)},
        {"four-byte emoji", "\xF0\x9F\x98\x80", K(kbForeignChar)},
        {"CJK", "\xE6\x97\xA5", K(kbForeignChar)},
        {"text around a foreign char",
         "a\xE2\x82\xAC"
         "b",
         K(0x1E61) + " " + K(kbForeignChar) + " " + K(0x3062)},
        {"alt with a foreign char: the char alone", E + "\xE2\x82\xAC", K(kbForeignChar)},
        {"alt with a CP437 letter: the letter with alt", E + "\xC3\x96", K(0x0099, 0x08)},
        {"alt with a small one", E + "\xC3\xB6", K(0x0094, 0x08)},
        {"alt is for one letter only", E + "\xC3\xB6\xC3\xB6", K(0x0094, 0x08) + " " + K(0x0094)},
        {"alt with a cut letter is lost", E + "\xC3" + "\xC3\xB6", K(0x0094)},
        {"alt with a smiling face: the code alone", E + "\xE2\x98\xBA", K(0x0001)},
        {"C1 control is no text", "\xC2\x85", ""},
        {"stray continuation byte", "\xA9", ""},
        {"invalid lead", "\xFF", ""},
        {"overlong slash", "\xC0\xAF", ""},
        {"surrogate", "\xED\xA0\x80", ""},
        {"above U+10FFFF", "\xF4\x90\x80\x80", ""},
        {"cut short, next starts afresh", "\xC3(", K(0x0A28)},
        {"cut short by another lead", "\xE2\x96\xC3\xA9", K(0x0082)},
        {"cut short by Esc", "\xC3" + E + "a", K(kbAltA, 0x08)},
    });
}

// With UTF-8 off a byte is a whole character whose number is the byte itself: E9 is U+00E9 and
// again comes out as 0x0082. Bytes 80 to 9F are controls here too and give nothing.
TEST(TermKeyDecoder, Latin1WhenTheLocaleIsNotUtf8) {
    EXPECT_EQ(Decode("\xE9", false, false), K(0x0082));  // e acute
    EXPECT_EQ(Decode("\xA3", false, false), K(0x009C));  // pound
    EXPECT_EQ(Decode("\x85", false, false), "");         // a C1 control, not text
    EXPECT_EQ(Decode("\xA4", false, false), K(kbForeignChar)) << "currency sign: no CP437 form";
    // In UTF-8 C4 would open a two-byte character and wait for the next byte. Here it must be a
    // key at once.
    EXPECT_EQ(Decode("\xC4\xE9", false, false), K(0x008E) + " " + K(0x0082)) << "two letters";
}

// An SGR report is a button code, column and row, ended by M for a press or m for a release.
// Positions count from 1 on the wire and from 0 in the result, so 10;5 is 9,4. The low two bits of
// the code are the button (0 left, 1 middle, 2 right, 3 none), 4, 8 and 16 are Shift, Alt and
// Ctrl, 32 is motion and 64 the wheel: 35 = 32 + 3 is motion with nothing held.
TEST(TermKeyDecoder, MouseReports) {
    const std::string x10 = E + "[M";
    // The older form sends three raw bytes, each its value plus 32. Column 200 is byte 232 (E8),
    // which in text would open a UTF-8 character, so these bytes must be taken as numbers before
    // any text decoding.
    auto raw = [](int v) { return std::string(1, static_cast<char>(v + 32)); };
    // Reports with no matching action, such as 66 (sideways) or 128 (extra buttons), vanish whole,
    // as does one with two parameters instead of three. An old-form release has button code 3,
    // which does not name the button, so the result says 0.
    RunTable({
        {"SGR left press", E + "[<0;10;5M", "m:press,1,9,4/00"},
        {"SGR left release", E + "[<0;10;5m", "m:release,1,9,4/00"},
        {"SGR middle press", E + "[<1;3;3M", "m:press,4,2,2/00"},
        {"SGR right press at the corner", E + "[<2;1;1M", "m:press,2,0,0/00"},
        {"SGR drag with left held", E + "[<32;11;5M", "m:motion,1,10,4/00"},
        {"SGR motion, nothing held", E + "[<35;11;5M", "m:motion,0,10,4/00"},
        {"SGR wheel up", E + "[<64;5;6M", "m:wheelup,0,4,5/00"},
        {"SGR wheel down", E + "[<65;5;6M", "m:wheeldown,0,4,5/00"},
        {"SGR shift", E + "[<4;1;1M", "m:press,1,0,0/03"},
        {"SGR alt", E + "[<8;1;1M", "m:press,1,0,0/08"},
        {"SGR ctrl", E + "[<16;1;1M", "m:press,1,0,0/04"},
        {"SGR large coordinates", E + "[<0;300;120M", "m:press,1,299,119/00"},
        {"SGR sideways scroll ignored", E + "[<66;5;5M", ""},
        {"SGR extra buttons ignored", E + "[<128;5;5M", ""},
        {"SGR wrong parameter count", E + "[<0;5M", ""},
        {"old form press", x10 + raw(0) + raw(10) + raw(5), "m:press,1,9,4/00"},
        {"old form release (button unknown)", x10 + raw(3) + raw(10) + raw(5),
         "m:release,0,9,4/00"},
        {"old form right press, far out", x10 + raw(2) + raw(200) + raw(100),
         "m:press,2,199,99/00"},
        {"old form drag", x10 + raw(32) + raw(2) + raw(2), "m:motion,1,1,1/00"},
        {"report then a key", E + "[<0;1;1Mq", "m:press,1,0,0/00 " + K(0x1071)},
    });
}

// A bracketed paste is one event of text, whatever it holds: no key, no Esc, no line end.
TEST(TermKeyDecoder, BracketedPasteIsOneEventOfText) {
    const std::string start = E + "[200~";
    const std::string end = E + "[201~";
    // An Esc inside may open the end marker, so what follows is compared with it. On a mismatch
    // the Esc is dropped and the rest is text: Esc [2011 gives "[2011". A second Esc starts the
    // comparison anew, so Esc Esc [201~ still ends the paste. Controls have to go before the
    // conversion to CP437, since U+263A also becomes byte 01 and is kept. A missing CP437 form
    // marks the paste incomplete, while controls and malformed bytes do not.
    RunTable({
        {"text", start + "abc" + end, "p:abc"},
        {"empty", start + end, "p:"},
        {"line ends, tabs and other controls left out", start + "pa1.reg\r1111\n\tx\x01\x7F" + end,
         "p:pa1.reg1111x"},
        {"keys inside are text, their Esc left out", start + E + "[A" + E + "OP" + end, "p:[AOP"},
        {"what looks like the end but is not", start + E + "[20x" + E + "[2011" + end,
         "p:[20x[2011"},
        {"Esc twice before the end", start + "a" + E + E + "[201~b", "p:a k:3062/00"},
        {"UTF-8 to CP437", start + "\xC3\xA9\xC2\xBD\xE2\x96\x91" + end, "p:\\x82\\xAB\\xB0"},
        {"a glyph of a control code is text", start + "\xE2\x98\xBA" + end, "p:\\x01"},
        {"C1 control left out",
         start +
             "a\xC2\x85"
             "b" +
             end,
         "p:ab"},
        {"malformed UTF-8 left out", start + "a\xFF\xC3(" + end, "p:a("},
        {"a character with no CP437 form: incomplete",
         start +
             "a\xE2\x82\xAC"
             "b" +
             end,
         "p:ab!"},
        {"keys before and after", "x" + start + "y" + end + "z", K(0x2D78) + " p:y " + K(0x2C7A)},
        {"a mouse report inside is text", start + E + "[<0;1;1M" + end, "p:[<0;1;1M"},
        {"two pastes", start + "a" + end + start + "b" + end, "p:a p:b"},
    });
    EXPECT_EQ(Decode(start + "\xE9" + end, false, false), "p:\\x82") << "Latin-1";
    // The "a" is a separate literal because "\x85a" would be one hex escape.
    EXPECT_EQ(Decode(start +
                         "\x85"
                         "a" +
                         end,
                     false, false),
              "p:a")
        << "Latin-1 C1 control";

    // A paste of exactly kMaxPaste bytes is complete. One byte more is not stored and sets the
    // incomplete mark, and the end marker must still be recognised with the buffer full.
    const std::string longest(KeyDecoder::kMaxPaste, 'a');
    EXPECT_EQ(Decode(start + longest + end), "p:" + longest);
    EXPECT_EQ(Decode(start + longest + "b" + end), "p:" + longest + "!")
        << "too long: incomplete, not cut";
}

// Beside its CP437 text, a paste carries what came as UTF-8 with its line ends, for an editor.
TEST(TermKeyDecoder, APasteCarriesItsUtf8WithLineEnds) {
    const std::string start = E + "[200~";
    const std::string end = E + "[201~";
    // An LF right after a CR belongs to the same line end, so "c\r\nd" becomes "c\nd", while two
    // CRs give two. In contrast to Paste.Text, tabs and characters with no CP437 form are kept.
    const struct {
        const char* name;
        std::string input;
        std::string utf8;
    } cases[] = {
        {"CR, LF and CR LF each one line end", "a\rb\nc\r\nd", "a\nb\nc\nd"},
        {"two CRs are two line ends", "a\r\rb", "a\n\nb"},
        {"tabs kept, other controls left out", "\tx\x01\x7F" + E + "y", "\txy"},
        {"wide and foreign characters kept", "\xE6\x97\xA5\xE2\x82\xAC",
         "\xE6\x97\xA5\xE2\x82\xAC"},
        {"malformed UTF-8 left out", "a\xFF(", "a("},
    };
    for (const auto& c : cases) {
        KeyDecoder d;
        std::vector<TDecodedInput> out;
        d.Feed(start + c.input + end, out);
        ASSERT_EQ(out.size(), 1u) << c.name;
        EXPECT_EQ(out[0].Key.Paste.Utf8, c.utf8) << c.name;
        EXPECT_FALSE(out[0].Key.Paste.Utf8Cut) << c.name;
    }
    KeyDecoder latin1(false);
    std::vector<TDecodedInput> out;
    // Utf8 holds UTF-8 whatever the input encoding: byte E9 is U+00E9, written as C3 A9, and the
    // CR becomes LF.
    latin1.Feed(start + "\xE9\r" + end, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].Key.Paste.Utf8, "\xC3\xA9\n") << "Latin-1 becomes UTF-8";

    KeyDecoder big;
    // The list still holds the Latin-1 paste, and Feed appends, so without this the size would be
    // 2 and out[0] the old event.
    out.clear();
    // An input of exactly kMaxPasteUtf8 bytes already counts as cut, whereas kMaxPaste may be
    // filled to the last byte. The kept size is checked as an upper bound.
    big.Feed(start + std::string(KeyDecoder::kMaxPasteUtf8, 'a') + end, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out[0].Key.Paste.Utf8Cut);
    EXPECT_LE(out[0].Key.Paste.Utf8.size(), KeyDecoder::kMaxPasteUtf8);
}

// A paste waits for its end, however long; an expiry (its end lost) makes what came the paste.
TEST(TermKeyDecoder, APasteCutOffIsWhatCame) {
    KeyDecoder d;
    std::vector<TDecodedInput> out;
    d.Feed(E + "[200~ab", out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(d.Pending());
    // Pending is also true for a half-read key sequence. InPaste tells the two waits apart.
    EXPECT_TRUE(d.InPaste());
    // A later call carries on the same paste. Its CR is no Enter key and is left out of Text, so
    // the result below is "p:abc".
    d.Feed("c\r", out);
    EXPECT_TRUE(out.empty());
    d.Feed(E + "[201~", out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(PasteText(out[0].Key), "p:abc");
    EXPECT_FALSE(d.Pending());
    EXPECT_FALSE(d.InPaste());

    // An expiry closes the paste without its end marker and does not mark it incomplete, so there
    // is no "!" here.
    EXPECT_EQ(Decode(E + "[200~ab", true), "p:ab");
    // The part of the end marker already matched is given back as text, all but its Esc.
    EXPECT_EQ(Decode(E + "[200~ab" + E + "[20", true), "p:ab[20") << "half an end is text";
    EXPECT_EQ(Decode(E + "[200~ab" + E, true) + " " + Decode("q"), "p:ab " + K(0x1071))
        << "the next byte is a key again";
}

TEST(TermKeyDecoder, WholeChunksDecodeAsByteByByte) {
    // One call has to get through a letter, a CSI key, a mouse report, a two-byte character, an
    // SS3 key, an Alt key, Enter and a paste, each starting right where the one before it ended.
    const std::string input = "a" + E + "[A" + E + "[<0;2;3M\xC3\xA9" + E + "OP" + E + "x\r" + E +
                              "[200~p\r" + E + "[201~";
    KeyDecoder whole;
    std::vector<TDecodedInput> out;
    whole.Feed(input, out);
    std::string text;
    for (const auto& d : out) {
        if (d.Kind == TDecodedInput::Type::Paste) {
            text += PasteText(d.Key) + ' ';
            continue;
        }
        // K gets the code alone, so the shift state reads 00 even for Alt+X, and a mouse report is
        // reduced to one word. Codes and order are compared here, not states or positions.
        text += d.Kind == TDecodedInput::Type::Key ? K(d.Key.KeyDown.KeyCode) : "mouse";
        text += ' ';
    }
    EXPECT_EQ(text, K(0x1E61) + " " + K(kbUp) + " mouse " + K(0x0082) + " " + K(kbF1) + " " +
                        K(kbAltX) + " " + K(kbEnter) + " p:p ");
}

// Typed text decodes by the one table of UTF-8 cases: each character a key (its CP437 byte, or
// kbForeignChar where it has none) that carries the character itself, each malformed sequence
// nothing.
TEST(KeyDecoder, TypedTextFollowsTheTableOfUtf8Cases) {
    for (const auto& c : utf8_cases::kCases) {
        std::vector<std::uint16_t> want;
        std::u32string wantChars;
        for (const auto& piece : c.pieces) {
            // Malformed pieces add nothing to either list, so a key too many for one of them makes
            // the lengths differ.
            if (!piece.malformed.empty()) continue;
            const auto byte = utf8_cases::Cp437Of(piece);
            want.push_back(byte ? *byte : kbForeignChar);
            wantChars += piece.ch;
        }
        KeyDecoder decoder;
        std::vector<TDecodedInput> out;
        decoder.Feed(c.bytes, out);
        std::vector<std::uint16_t> got;
        std::u32string gotChars;
        for (const auto& input : out) {
            // In a loop ASSERT_EQ ends the whole test, not just this case.
            ASSERT_EQ(input.Kind, TDecodedInput::Type::Key) << c.name;
            const std::uint16_t code = input.Key.KeyDown.KeyCode;
            // The table gives a character's CP437 byte but not the key in the high byte of a code
            // such as 0x1E61, so CharCode() is compared. kbForeignChar is a full code and stays as
            // it is.
            got.push_back(code == kbForeignChar ? code : input.Key.KeyDown.CharCode());
            gotChars += input.Key.KeyDown.Unicode;
        }
        EXPECT_EQ(got, want) << c.name;
        EXPECT_TRUE(gotChars == wantChars) << c.name;
    }
}

// Only text carries a character: keys, Ctrl+letters and Alt+letters carry none, and a CP437
// glyph of a control code carries the character typed, not the control.
TEST(KeyDecoder, OnlyTypedTextCarriesItsCharacter) {
    // A ch of 0 means that the key must carry no character.
    struct CharCase {
        const char* name;
        std::string bytes;
        char32_t ch;
    };
    // Alt+o umlaut has a CP437 byte in its code and still must carry no character, since with Alt
    // it is a command and not text.
    const std::vector<CharCase> cases = {
        {"a letter", "a", U'a'},
        {"the blank", " ", U' '},
        {"a wide character", "\xE6\x97\xA5", U'\u65E5'},
        {"the smiling face, CP437 1", "\xE2\x98\xBA", U'\u263A'},
        {"Ctrl+A", "\x01", 0},
        {"Enter", "\r", 0},
        {"Alt+a", E + "a", 0},
        {"Alt+o umlaut", E + "\xC3\xB6", 0},
        {"Up", E + "[A", 0},
    };
    for (const auto& c : cases) {
        KeyDecoder decoder;
        std::vector<TDecodedInput> out;
        decoder.Feed(c.bytes, out);
        ASSERT_EQ(out.size(), 1U) << c.name;
        // The casts make a failure print both characters as plain numbers.
        EXPECT_EQ(static_cast<std::uint32_t>(out[0].Key.KeyDown.Unicode),
                  static_cast<std::uint32_t>(c.ch))
            << c.name;
    }
}

}  // namespace

}  // namespace kalviron
