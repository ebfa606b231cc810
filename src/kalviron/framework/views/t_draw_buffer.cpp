// SPDX-License-Identifier: MIT
#include "kalviron/framework/views/t_draw_buffer.h"

#include <algorithm>

#include "kalviron/base/code_page_437.h"
#include "kalviron/base/unicode_text.h"

namespace kalviron {

namespace {

// The cells [indent, indent + count) that lie inside the buffer.
bool Clip(int& indent, int& count, int& skip) {
    skip = 0;
    if (indent < 0) {
        skip = -indent;
        count -= skip;
        indent = 0;
    }
    count = std::min(count, TDrawBuffer::MaxWidth - indent);
    return count > 0;
}

// Hands `use` each run of `text` between tildes, and whether it is highlighted (every other one).
template <class Use>
void ForEachTildePart(std::string_view text, Use&& use) {
    bool high = false;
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
        if (c != '\0') cell.Char = static_cast<std::uint8_t>(c);
        if (attr != 0) cell.Attr = attr;
    }
}

int TDrawBuffer::MoveStr(int indent, std::string_view text, std::uint8_t attr) {
    int count = static_cast<int>(std::min<std::size_t>(text.size(), MaxWidth));
    int skip = 0;
    if (!Clip(indent, count, skip)) return 0;
    const std::string_view shown = text.substr(static_cast<std::size_t>(skip));
    for (int i = 0; i < count; ++i) {
        TScreenCell& cell = (*this)[indent + i];
        cell.Char = static_cast<std::uint8_t>(shown[static_cast<std::size_t>(i)]);
        if (attr != 0) cell.Attr = attr;
    }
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
        if (x >= 0) {
            TScreenCell& cell = (*this)[x];
            cell.Char = static_cast<std::uint8_t>(c);
            const std::uint8_t attr = high ? highlight : normal;
            if (attr != 0) cell.Attr = attr;
            ++written;
        }
        ++x;
    }
    return written;
}

int TDrawBuffer::MoveText(int indent, std::string_view utf8, std::uint8_t attr, int maxColumns) {
    const int limit = std::min(MaxWidth, indent + std::max(maxColumns, 0));
    int written = 0;
    int x = indent;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t end = NextGraphemeEnd(utf8, pos);
        const std::string_view grapheme = utf8.substr(pos, end - pos);
        pos = end;
        const int width = GraphemeWidth(grapheme);
        if (width == 0) continue;
        if (x + width > limit) break;
        // One code point with a CP437 form shows as itself, anything else as '?' in each cell.
        std::optional<std::uint8_t> byte;
        if (width == 1) {
            const char32_t base = FirstCodePoint(grapheme);
            byte = base < 0x80 ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(base))
                               : UnicodeToCp437(base);
        }
        for (int i = 0; i < width; ++i, ++x) {
            if (x < 0) continue;
            TScreenCell& cell = (*this)[x];
            cell.Char = byte ? *byte : static_cast<std::uint8_t>(kNoCp437Form);
            if (attr != 0) cell.Attr = attr;
            ++written;
        }
    }
    return written;
}

int TDrawBuffer::MoveCText(int indent, std::string_view utf8, std::uint16_t attrs) {
    int written = 0;
    int x = indent;
    ForEachTildePart(utf8, [&](std::string_view part, bool high) {
        written += MoveText(x, part, static_cast<std::uint8_t>(high ? attrs >> 8 : attrs & 0xFF));
        x += kalviron::TextWidth(part);
    });
    return written;
}

void TDrawBuffer::MoveBuf(int indent, const TScreenCell* cells, int count) {
    int skip = 0;
    if (cells == nullptr || !Clip(indent, count, skip)) return;
    std::copy(cells + skip, cells + skip + count, cells_.begin() + indent);
}

void TDrawBuffer::PutChar(int indent, char c) {
    if (indent >= 0 && indent < MaxWidth) (*this)[indent].Char = static_cast<std::uint8_t>(c);
}

void TDrawBuffer::PutAttribute(int indent, std::uint8_t attr) {
    if (indent >= 0 && indent < MaxWidth) (*this)[indent].Attr = attr;
}

int TDrawBuffer::CStrLen(std::string_view text) {
    return static_cast<int>(text.size() -
                            static_cast<std::size_t>(std::count(text.begin(), text.end(), '~')));
}

int TDrawBuffer::TextWidth(std::string_view utf8) {
    return kalviron::TextWidth(utf8);
}

int TDrawBuffer::CTextWidth(std::string_view utf8) {
    int width = 0;
    ForEachTildePart(utf8,
                     [&width](std::string_view part, bool) { width += kalviron::TextWidth(part); });
    return width;
}

}  // namespace kalviron
