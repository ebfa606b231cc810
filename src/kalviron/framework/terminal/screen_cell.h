// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kalviron {

// What part of a character a cell holds: all of a narrow one, the left half of a wide one (East
// Asian wide, fullwidth, emoji), whose right half is the next cell, or that right half.
enum class TCellPart : std::uint8_t { Narrow, Wide, Continuation };

// One character cell: a grapheme (a character with its combining marks) and a PC text attribute
// (foreground in the low four bits, background in the high four). Char is the grapheme's code
// point, or for a grapheme of several code points the number InternGrapheme gave it; a
// continuation's Char is 0 and its attribute that of its left half.
struct TScreenCell {
    char32_t Char = U' ';
    std::uint8_t Attr = 0x07;
    TCellPart Part = TCellPart::Narrow;
    std::uint16_t Reserved = 0;  // keeps the layout explicit: always 0

    bool IsWide() const { return Part == TCellPart::Wide; }
    bool IsContinuation() const { return Part == TCellPart::Continuation; }
    friend constexpr bool operator==(TScreenCell, TScreenCell) = default;
};
static_assert(sizeof(TScreenCell) == 8 && alignof(TScreenCell) == 4,
              "a cell is a 32-bit character, an attribute, its part and two spare bytes");

// The Char of a cell for a grapheme (UTF-8): its code point when it is one, else its number in
// the process's table of graphemes (added the first time it is seen; all of one process's
// screens share it). A byte that is not valid UTF-8 is U+FFFD. Past a large number of distinct
// graphemes the table takes no more, and a new one keeps only its first code point.
char32_t InternGrapheme(std::string_view utf8);
// Appends the UTF-8 of a cell's Char (nothing for 0).
void AppendCellText(std::string& out, char32_t ch);
// The first code point of a cell's Char.
char32_t CellBase(char32_t ch);
// Whether a Char is a grapheme of several code points.
constexpr bool IsInternedGrapheme(char32_t ch) {
    return ch > 0x10FFFF;
}

// Mends the wide characters of a row of `size` cells after the cells [from, to) were written
// over (each pair of halves within them whole): a half whose other half lies outside them, in
// the write or beside it, becomes a blank with its attribute. A view that draws over half of a
// wide character so blanks the other half.
void MendWideCells(TScreenCell* row, int size, int from, int to);

}  // namespace kalviron
