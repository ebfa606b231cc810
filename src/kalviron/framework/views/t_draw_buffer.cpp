// SPDX-License-Identifier: MIT
#include "kalviron/framework/views/t_draw_buffer.h"

#include <algorithm>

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

}  // namespace kalviron
