// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kalviron {

class TDrawBuffer;

// Where the characters of an editor's line stand on the screen. A tab reaches the next multiple
// of kTabWidth; a control character and a byte that is not UTF-8 take one column (shown as the
// replacement character, as is a character that reorders or hides text), a character that would
// take none (a combining mark with no base, shown on a blank) takes one too, so the cursor can
// stand on everything.
inline constexpr std::size_t kTabWidth = 8;

// The columns the character `grapheme` takes when it starts at `column`.
std::size_t CellsOf(std::string_view grapheme, std::size_t column);
// The column at which the character at `byte` of `line` starts.
std::size_t ColumnOf(std::string_view line, std::size_t byte);
// The start of the character that covers `column`, or the line's end when it is shorter.
std::size_t ByteAtColumn(std::string_view line, std::size_t column);
// Whether the character is drawn as the replacement character: a control, a byte that is not
// UTF-8, or one that would reorder or hide text on the terminal.
bool ShownAsReplacement(std::string_view grapheme);
// Draws one character at `x` of the buffer in `cells` columns (a blank in any it leaves).
void PutGrapheme(TDrawBuffer& buffer, int x, std::string_view grapheme, std::uint8_t attr,
                 int cells);

}  // namespace kalviron
