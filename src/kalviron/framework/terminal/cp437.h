// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kalviron {

// Code page 437, the character set of every text the framework holds, and its meeting points
// with Unicode: the screen, typed text and names passed to the operating system.

// The Unicode character a CP437 byte is shown as. The control codes 1 to 31 and 127 have glyphs
// of their own (1 is a smiling face, 127 a house); 0 shows as a blank. Never a control character.
char32_t Cp437ToUnicode(std::uint8_t c);

// The CP437 byte of a Unicode character (the inverse of Cp437ToUnicode, plus a few look-alike
// Greek and mathematical letters); nothing for a character CP437 cannot show, which is dropped.
std::optional<std::uint8_t> UnicodeToCp437(char32_t u);

// The capital of a CP437 letter where the code page has both (a and A, ö and Ö, é and É, σ and
// Σ); any other byte as it is. Hot keys match in either case through it.
std::uint8_t Cp437UpCase(std::uint8_t c);

// Appends the UTF-8 form of `u` (a character above U+10FFFF or a surrogate gives U+FFFD).
void AppendUtf8(std::string& out, char32_t u);

// A CP437 text as UTF-8, each byte as the character it shows (for names given to the operating
// system, and texts handed back to a program). The way back is Utf8ToCp437 (utf8_text.h).
std::string Cp437ToUtf8(std::string_view cp437);

// Decodes UTF-8 one byte at a time (typed text arrives so). Overlong forms, surrogates, values
// above U+10FFFF and stray continuation bytes are rejected; a sequence cut short by a byte that
// cannot continue it is dropped and that byte starts afresh.
class Utf8Decoder {
  public:
    enum class Step { Pending, Done, Invalid };

    // Done: `ch` holds the character completed by `b`. Pending: more bytes are needed.
    // Invalid: `b` completes nothing and was dropped.
    Step Feed(std::uint8_t b, char32_t& ch);
    bool Pending() const { return needed_ > 0; }
    void Reset() { needed_ = 0; }

  private:
    Step Start(std::uint8_t b, char32_t& ch);

    char32_t value_ = 0;
    char32_t min_ = 0;  // the smallest value the sequence may encode (rejects overlong forms)
    int needed_ = 0;    // continuation bytes still to come
};

// How a terminal without Unicode shows a CP437 byte: a letter of the line-drawing set (the
// alternate character set, ACS: 'q' horizontal line, 'l' upper-left corner, ...) where the
// character is a line or a shade, else `Ascii`, a printable ASCII look-alike (32 to 126).
struct TCp437Fallback {
    char Acs = 0;  // 0: none, draw Ascii
    char Ascii = ' ';
};
TCp437Fallback Cp437Fallback(std::uint8_t c);

}  // namespace kalviron
