// SPDX-License-Identifier: MIT
#include "kalviron/framework/editor/text_columns.h"

#include <algorithm>
#include <string>

#include "kalviron/base/printable.h"
#include "kalviron/base/unicode_text.h"
#include "kalviron/framework/terminal/cp437.h"
#include "kalviron/framework/views/t_draw_buffer.h"

namespace kalviron {

namespace {

// Converts between byte offsets and screen columns by walking a line one grapheme at a time, and
// draws single graphemes. CellsOf decides each width for both ColumnOf and ByteAtColumn, so the
// two agree. The walk starts at the line's beginning because a tab's width depends on the column
// it starts at.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

bool ShownAsReplacement(std::string_view grapheme) {
    if (grapheme.empty()) return false;
    const auto first = static_cast<unsigned char>(grapheme.front());
    if (first < 0x80) return first < 0x20 || first == 0x7F;
    // Not UTF-8 (FirstCodePoint's U+FFFD), or what must not reach the terminal as it is: a
    // character that reorders or hides text (Printable escapes it).
    std::string head;
    AppendUtf8(head, FirstCodePoint(grapheme));
    return head == kReplacement || Printable(head) != head;
}

std::size_t CellsOf(std::string_view grapheme, std::size_t column) {
    // Tested first, because ShownAsReplacement is also true for a tab. At column 3 it takes 5
    // cells, at column 8 a full 8.
    if (grapheme == "\t") return kTabWidth - column % kTabWidth;
    if (ShownAsReplacement(grapheme)) return 1;
    return static_cast<std::size_t>(std::max(1, GraphemeWidth(grapheme)));
}

std::size_t ColumnOf(std::string_view line, std::size_t byte) {
    byte = std::min(byte, line.size());
    std::size_t column = 0;
    for (std::size_t at = 0; at < byte;) {
        const std::size_t end = NextGraphemeEnd(line, at);
        // A byte inside a grapheme counts that whole grapheme, giving the column after it.
        column += CellsOf(line.substr(at, end - at), column);
        at = end;
    }
    return column;
}

std::size_t ByteAtColumn(std::string_view line, std::size_t column) {
    std::size_t at = 0;
    std::size_t start = 0;
    while (at < line.size()) {
        const std::size_t end = NextGraphemeEnd(line, at);
        const std::size_t next = start + CellsOf(line.substr(at, end - at), start);
        // In "a\tb" the tab covers columns 1 to 7, so column 5 gives byte 1.
        if (next > column) return at;
        start = next;
        at = end;
    }
    return line.size();
}

void PutGrapheme(TDrawBuffer& buffer, int x, std::string_view grapheme, std::uint8_t attr,
                 int cells) {
    // Blanks all the cells first, so those the character leaves free hold no old content.
    buffer.MoveChar(x, ' ', attr, cells);
    if (ShownAsReplacement(grapheme)) {
        buffer.MoveText(x, kReplacement, attr, cells);
    } else if (GraphemeWidth(grapheme) == 0) {
        // A mark with no base of its own sits on a blank.
        buffer.MoveText(x, " " + std::string(grapheme), attr, cells);
    } else {
        buffer.MoveText(x, grapheme, attr, cells);
    }
}

}  // namespace kalviron
