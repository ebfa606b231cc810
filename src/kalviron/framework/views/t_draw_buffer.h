// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kalviron/framework/terminal/screen_cell.h"

namespace kalviron {

// One row (or several, laid end to end) of cells that a view fills before writing it out with
// TView::WriteLine or WriteBuf. Every Move operation clips at the buffer's end. The operations
// that take a char take code page 437 bytes, each shown as its Unicode character; MoveText and
// MoveCText take UTF-8. Writing over half of a wide character blanks its other half.
class TDrawBuffer {
  public:
    static constexpr int MaxWidth = 1024;

    // `count` copies of c from `indent`; an attribute of 0 keeps the attributes there.
    void MoveChar(int indent, char c, std::uint8_t attr, int count);
    // The text from `indent`; attribute 0 keeps the attributes there. Returns the cells written.
    int MoveStr(int indent, std::string_view text, std::uint8_t attr);
    // The text with "~" toggling between the two attributes (low byte: normal, high byte:
    // highlighted); the tildes themselves take no cell. Returns the cells written.
    int MoveCStr(int indent, std::string_view text, std::uint16_t attrs);
    // A UTF-8 text from `indent`, grapheme by grapheme, a wide one taking two cells, at most
    // `maxColumns` columns; a grapheme that would not fit whole is left out, one cut by the
    // buffer's start shows as a blank. An ASCII control character shows as the CP437 glyph of its
    // byte, as MoveStr shows it; any other that takes no column is left out. Attribute 0 keeps
    // the attributes there. Returns the columns written.
    int MoveText(int indent, std::string_view utf8, std::uint8_t attr, int maxColumns = MaxWidth);
    // MoveText with "~" toggling between the two attributes, as MoveCStr.
    int MoveCText(int indent, std::string_view utf8, std::uint16_t attrs);
    // Cells copied from another buffer.
    void MoveBuf(int indent, const TScreenCell* cells, int count);
    void PutChar(int indent, char c);
    void PutAttribute(int indent, std::uint8_t attr);

    const TScreenCell* Data() const { return cells_.data(); }
    TScreenCell& operator[](int i) { return cells_[static_cast<std::size_t>(i)]; }
    const TScreenCell& operator[](int i) const { return cells_[static_cast<std::size_t>(i)]; }

    // The number of cells of `text` drawn by MoveCStr (tildes excluded).
    static int CStrLen(std::string_view text);
    // The columns of a UTF-8 text as MoveText draws it, and as MoveCText does (tildes excluded).
    static int TextWidth(std::string_view utf8);
    static int CTextWidth(std::string_view utf8);
    // The length in bytes of the longest beginning of a UTF-8 text that MoveText draws in
    // `columns` columns, no grapheme cut.
    static std::size_t FitText(std::string_view utf8, int columns);

  private:
    void PutGrapheme(int x, std::string_view grapheme, int width, std::uint8_t attr);
    void Mend(int from, int to);

    std::array<TScreenCell, MaxWidth> cells_{};
};

}  // namespace kalviron
