// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kalviron/base/code_page_437.h"
#include "kalviron/base/utf8_decoder.h"

namespace kalviron {

// Code page 437, the character set of every text the framework holds, and its meeting points
// with Unicode: the screen, typed text and names passed to the operating system. The table
// itself, Cp437ToUnicode, UnicodeToCp437 and Utf8Decoder are base's (code_page_437.h,
// utf8_decoder.h), for the records' counted strings too.

// The capital of a CP437 letter where the code page has both (a and A, ö and Ö, é and É, σ and
// Σ); any other byte as it is. Hot keys match in either case through it.
std::uint8_t Cp437UpCase(std::uint8_t c);

// Appends the UTF-8 form of `u` (a character above U+10FFFF or a surrogate gives U+FFFD).
void AppendUtf8(std::string& out, char32_t u);

// A CP437 text as UTF-8, each byte as the character it shows (for names given to the operating
// system, and texts handed back to a program). The way back is Utf8ToCp437 (utf8_text.h).
std::string Cp437ToUtf8(std::string_view cp437);

// How a terminal without Unicode shows a CP437 byte: a letter of the line-drawing set (the
// alternate character set, ACS: 'q' horizontal line, 'l' upper-left corner, ...) where the
// character is a line or a shade, else `Ascii`, a printable ASCII look-alike (32 to 126).
struct TCp437Fallback {
    char Acs = 0;  // 0: none, draw Ascii
    char Ascii = ' ';
};
TCp437Fallback Cp437Fallback(std::uint8_t c);

}  // namespace kalviron
