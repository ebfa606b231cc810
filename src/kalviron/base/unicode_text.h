// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

namespace kalviron {

// UTF-8 text as a terminal shows it: graphemes (what a reader takes for one character: a base
// with its combining marks, an emoji sequence joined by zero-width joiners, a flag) and the
// columns each takes. Boundaries and widths are the Unicode character database's (libutf8proc),
// the same on every machine whatever its locale.
//
// A byte that does not begin a valid UTF-8 sequence is a grapheme of its own, one byte long and
// one column wide: it is shown as U+FFFD, so a text never loses or merges its bytes.

// The end of the grapheme that begins at `pos` (the text's size at or after its end).
std::size_t NextGraphemeEnd(std::string_view utf8, std::size_t pos);
// The beginning of the grapheme that ends at `pos` (0 at or before the text's beginning).
std::size_t PrevGraphemeBegin(std::string_view utf8, std::size_t pos);
// The columns of one grapheme: 2 for East Asian wide and fullwidth characters and emoji
// presentation, 0 for a control character or a combining mark with no base, else 1.
int GraphemeWidth(std::string_view grapheme);
// The columns of a whole text, grapheme by grapheme.
int TextWidth(std::string_view utf8);
// The length in bytes of the longest beginning of `utf8` that takes at most `columns` columns
// and cuts no grapheme.
std::size_t FitColumns(std::string_view utf8, int columns);
// The first code point of `grapheme` (U+FFFD for a byte that is not valid UTF-8).
char32_t FirstCodePoint(std::string_view grapheme);

// Hands `use` each grapheme of `utf8` in turn, as a view into it, until `use` returns false.
template <class Use>
void ForEachGrapheme(std::string_view utf8, Use&& use) {
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t end = NextGraphemeEnd(utf8, pos);
        if (!use(utf8.substr(pos, end - pos))) return;
        pos = end;
    }
}

// TextWidth and FitColumns with the columns of each grapheme as `widthOf` gives them (a view
// that shows control characters as glyphs counts them otherwise).
template <class WidthOf>
int TextWidthBy(std::string_view utf8, WidthOf&& widthOf) {
    int width = 0;
    ForEachGrapheme(utf8, [&](std::string_view grapheme) {
        width += widthOf(grapheme);
        return true;
    });
    return width;
}
template <class WidthOf>
std::size_t FitColumnsBy(std::string_view utf8, int columns, WidthOf&& widthOf) {
    int width = 0;
    std::size_t fitted = 0;
    ForEachGrapheme(utf8, [&](std::string_view grapheme) {
        width += widthOf(grapheme);
        if (width > columns) return false;
        fitted += grapheme.size();
        return true;
    });
    return fitted;
}

}  // namespace kalviron
