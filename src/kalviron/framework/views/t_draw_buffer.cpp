// SPDX-License-Identifier: MIT
#include "kalviron/framework/views/t_draw_buffer.h"

#include <algorithm>

#include "kalviron/base/code_page_437.h"
#include "kalviron/base/unicode_text.h"
#include "kalviron/framework/terminal/screen_cell.h"

namespace kalviron {

namespace {

// The cells [indent, indent + count) that lie inside the buffer.
bool Clip(int& indent, int& count, int& skip) {
    // Here skip counts the source cells that fall before the buffer: indent -3 with count 10
    // becomes skip 3, count 7, indent 0. An indent at or past the end leaves no positive count,
    // and the answer is false.
    skip = 0;
    if (indent < 0) {
        skip = -indent;
        count -= skip;
        indent = 0;
    }
    count = std::min(count, TDrawBuffer::MaxWidth - indent);
    return count > 0;
}

// The columns of a grapheme as MoveText draws it: an ASCII control character as the CP437
// glyph of its byte, as the CP437 operations draw it (a tab as its circle, say).
bool IsAsciiControl(std::string_view grapheme) {
    return grapheme.size() == 1 &&
           (static_cast<unsigned char>(grapheme[0]) < 0x20 || grapheme[0] == 0x7F);
}

int DrawnWidth(std::string_view grapheme) {
    // Measuring and drawing both go through this width, so they agree on control characters.
    return IsAsciiControl(grapheme) ? 1 : GraphemeWidth(grapheme);
}

// The columns of a text as MoveText draws it.
int DrawnTextWidth(std::string_view utf8) {
    return TextWidthBy(utf8, DrawnWidth);
}

// Hands `use` each run of `text` between tildes, and whether it is highlighted (every other one).
template <class Use>
void ForEachTildePart(std::string_view text, Use&& use) {
    bool high = false;
    // The test is <= so that a text ending in a tilde still gives a last, empty run: "a~b~" yields
    // a, then b highlighted, then nothing, and pos passes the size. An empty text yields one empty
    // run.
    for (std::size_t pos = 0; pos <= text.size(); high = !high) {
        std::size_t tilde = text.find('~', pos);
        if (tilde == std::string_view::npos) tilde = text.size();
        use(text.substr(pos, tilde - pos), high);
        pos = tilde + 1;
    }
}

}  // namespace

void TDrawBuffer::MoveChar(int indent, char c, std::uint8_t attr, int count) {
    int skip = 0;
    if (!Clip(indent, count, skip)) return;
    for (int i = indent; i < indent + count; ++i) {
        TScreenCell& cell = (*this)[i];
        if (c != '\0') cell = {Cp437ToUnicode(static_cast<std::uint8_t>(c)), cell.Attr};
        if (attr != 0) cell.Attr = attr;
    }
    // A zero c changes attributes alone, so no wide character can have been split.
    if (c != '\0') Mend(indent, indent + count);
}

int TDrawBuffer::MoveStr(int indent, std::string_view text, std::uint8_t attr) {
    int count = static_cast<int>(std::min<std::size_t>(text.size(), MaxWidth));
    int skip = 0;
    if (!Clip(indent, count, skip)) return 0;
    const std::string_view shown = text.substr(static_cast<std::size_t>(skip));
    for (int i = 0; i < count; ++i) {
        TScreenCell& cell = (*this)[indent + i];
        cell = {Cp437ToUnicode(static_cast<std::uint8_t>(shown[static_cast<std::size_t>(i)])),
                attr != 0 ? attr : cell.Attr};
    }
    Mend(indent, indent + count);
    return count;
}

int TDrawBuffer::MoveCStr(int indent, std::string_view text, std::uint16_t attrs) {
    const auto normal = static_cast<std::uint8_t>(attrs & 0xFF);
    const auto highlight = static_cast<std::uint8_t>(attrs >> 8);
    bool high = false;
    int written = 0;
    int x = indent;
    for (char c : text) {
        if (c == '~') {
            high = !high;
            continue;
        }
        if (x >= MaxWidth) break;
        // Characters before the buffer still advance x, and tildes there still toggle, so the
        // visible part keeps its columns and colours.
        if (x >= 0) {
            TScreenCell& cell = (*this)[x];
            const std::uint8_t attr = high ? highlight : normal;
            cell = {Cp437ToUnicode(static_cast<std::uint8_t>(c)), attr != 0 ? attr : cell.Attr};
            ++written;
        }
        ++x;
    }
    Mend(indent, x);
    return written;
}

int TDrawBuffer::MoveText(int indent, std::string_view utf8, std::uint8_t attr, int maxColumns) {
    // The limit is a column, not a count: indent 10 with 5 columns stops at 15. A negative
    // maxColumns counts as 0.
    const int limit = std::min(MaxWidth, indent + std::max(maxColumns, 0));
    int x = indent;
    ForEachGrapheme(utf8, [&](std::string_view grapheme) {
        const int width = DrawnWidth(grapheme);
        if (width == 0) return true;  // a control character, or a mark with nothing to combine with
        // This ends the whole text, so a narrower grapheme further on is not drawn in the gap left
        // by a wide one.
        if (x + width > limit) return false;
        // A grapheme wholly before the buffer only moves x; a wide one at -1 reaches column 0 and
        // is drawn.
        if (x + width > 0) PutGrapheme(x, grapheme, width, attr);
        x += width;
        return true;
    });
    Mend(indent, x);
    // Columns before the buffer are not counted: indent -3 ending at x 4 returns 4.
    return std::max(x, 0) - std::max(indent, 0);
}

// A grapheme of `width` columns at x, of which at least the last is inside the buffer: a wide
// one whose left half falls before it shows its right half as a blank.
void TDrawBuffer::PutGrapheme(int x, std::string_view grapheme, int width, std::uint8_t attr) {
    const char32_t ch = IsAsciiControl(grapheme)
                            ? Cp437ToUnicode(static_cast<std::uint8_t>(grapheme[0]))
                            : InternGrapheme(grapheme);
    if (x < 0) {
        TScreenCell& half = (*this)[0];
        half = {U' ', attr != 0 ? attr : half.Attr};
        return;
    }
    TScreenCell& cell = (*this)[x];
    cell = {ch, attr != 0 ? attr : cell.Attr, width == 2 ? TCellPart::Wide : TCellPart::Narrow};
    // The second cell is inside the buffer because MoveText has checked x + width against its
    // limit.
    if (width == 2) (*this)[x + 1] = {0, cell.Attr, TCellPart::Continuation};
}

int TDrawBuffer::MoveCText(int indent, std::string_view utf8, std::uint16_t attrs) {
    int written = 0;
    int x = indent;
    ForEachTildePart(utf8, [&](std::string_view part, bool high) {
        written += MoveText(x, part, static_cast<std::uint8_t>(high ? attrs >> 8 : attrs & 0xFF));
        // The step is the full width, not what MoveText returned: a part of 5 columns at -3 writes
        // 2, and the next part must start at column 2.
        x += DrawnTextWidth(part);
    });
    return written;
}

void TDrawBuffer::MoveBuf(int indent, const TScreenCell* cells, int count) {
    int skip = 0;
    if (cells == nullptr || !Clip(indent, count, skip)) return;
    // Cells clipped at the start are skipped in the source too, so the rest keep their columns.
    // The source must hold count cells as the caller gave it.
    std::copy(cells + skip, cells + skip + count, cells_.begin() + indent);
    Mend(indent, indent + count);
}

void TDrawBuffer::PutChar(int indent, char c) {
    if (indent < 0 || indent >= MaxWidth) return;
    TScreenCell& cell = (*this)[indent];
    cell = {Cp437ToUnicode(static_cast<std::uint8_t>(c)), cell.Attr};
    Mend(indent, indent + 1);
}

void TDrawBuffer::Mend(int from, int to) {
    // The whole row is passed along with the written range, since the other half of a split wide
    // character lies just outside that range. The operations that change characters call this
    // after their last write.
    MendWideCells(cells_.data(), MaxWidth, from, to);
}

void TDrawBuffer::PutAttribute(int indent, std::uint8_t attr) {
    // The character stays as it was, so nothing needs mending; an indent outside the buffer is
    // ignored.
    if (indent >= 0 && indent < MaxWidth) (*this)[indent].Attr = attr;
}

int TDrawBuffer::CStrLen(std::string_view text) {
    // One byte is one cell in CP437, so "~File~" gives 6 - 2 = 4.
    return static_cast<int>(text.size() -
                            static_cast<std::size_t>(std::count(text.begin(), text.end(), '~')));
}

int TDrawBuffer::TextWidth(std::string_view utf8) {
    return DrawnTextWidth(utf8);
}

int TDrawBuffer::CTextWidth(std::string_view utf8) {
    int width = 0;
    // Measures run by run, as MoveCText advances, so a grapheme is never joined across a tilde.
    ForEachTildePart(utf8,
                     [&width](std::string_view part, bool) { width += DrawnTextWidth(part); });
    return width;
}

std::size_t TDrawBuffer::FitText(std::string_view utf8, int columns) {
    // Uses the same width function as MoveText, so the length found is what that method can draw.
    return FitColumnsBy(utf8, columns, DrawnWidth);
}

}  // namespace kalviron
