// SPDX-License-Identifier: MIT
#include "kalviron/framework/controls/t_static_text.h"

#include <algorithm>

#include "kalviron/base/unicode_text.h"
#include "kalviron/framework/streams/t_stream.h"
#include "kalviron/framework/streams/t_stream_rec.h"
#include "kalviron/framework/terminal/utf8_text.h"
#include "kalviron/framework/views/t_draw_buffer.h"

namespace kalviron {

namespace {

constexpr char kCentre = 3;

bool IsBreak(char c) {
    return c == '\n' || c == '\r';
}

// Skips one line break ("\r\n" counts as one) at `p`.
std::size_t SkipBreak(std::string_view text, std::size_t p) {
    if (p < text.size() && text[p] == '\r') {
        ++p;
        if (p < text.size() && text[p] == '\n') ++p;
    } else if (p < text.size() && text[p] == '\n') {
        ++p;
    }
    return p;
}

// How much of `part` (the `full` bytes that fill the line and the character after them) goes on
// the line: up to its last blank that follows some text, or all of the line when a word fills it.
std::size_t BreakPoint(std::string_view part, std::size_t full) {
    const std::size_t firstText = part.find_first_not_of(' ');
    for (std::size_t cut = full; cut > 0; --cut) {
        if (part[cut] == ' ' && firstText < cut) return cut;
    }
    return full;
}

}  // namespace

const TStreamRec RStaticText = MakeStreamRec<TStaticText>(11);

TStaticText::TStaticText(const TRect& bounds, std::string_view text)
    : TView(bounds), Text(NewStr(text)) {}

TStaticText::TStaticText(TStream& s) : TView(s) {
    Text = NewStr(Cp437TextToUtf8(s.ReadStr()));
}

TStaticText::~TStaticText() {
    DisposeStr(Text);
}

void TStaticText::Store(TStream& s) const {
    TView::Store(s);
    s.WriteStr(Utf8ToCp437(StrOf(Text)));
}

const TPalette* TStaticText::GetPalette() const {
    static const TPalette palette("\x06");
    return &palette;
}

void TStaticText::GetText(std::string& s) {
    s.assign(StrOf(Text));
}

std::vector<TStaticText::TLine> TStaticText::WrapText(std::string_view text, int width) {
    std::vector<TLine> lines;
    if (width <= 0) return lines;
    std::size_t p = 0;
    while (p < text.size()) {
        // One paragraph: up to the next explicit break.
        const bool centre = text[p] == kCentre;
        if (centre) ++p;
        std::size_t end = p;
        while (end < text.size() && !IsBreak(text[end])) ++end;
        bool first = true;
        do {
            if (!first) {
                // A wrapped line does not start with the blanks it was broken at.
                while (p < end && text[p] == ' ') ++p;
                if (p == end) break;
            }
            first = false;
            const std::string_view rest = text.substr(p, end - p);
            std::size_t len = TDrawBuffer::FitText(rest, width);
            if (len == 0) {
                len = NextGraphemeEnd(rest, 0);  // wider than the line: cut at the view's edge
            } else if (len < rest.size()) {
                len = BreakPoint(rest.substr(0, NextGraphemeEnd(rest, len)), len);
            }
            std::size_t shown = len;
            while (shown > 0 && text[p + shown - 1] == ' ') --shown;
            const int columns = TDrawBuffer::TextWidth(text.substr(p, shown));
            const int indent = centre ? std::max(width - columns, 0) / 2 : 0;
            lines.push_back({p, shown, indent});
            p += len;
        } while (p < end);
        p = SkipBreak(text, end);
    }
    return lines;
}

void TStaticText::Draw() {
    const std::uint8_t color = static_cast<std::uint8_t>(GetColor(1));
    std::string text;
    GetText(text);
    const std::vector<TLine> lines = WrapText(text, Size.x);
    TDrawBuffer b;
    for (int y = 0; y < Size.y; ++y) {
        b.MoveChar(0, ' ', color, Size.x);
        if (static_cast<std::size_t>(y) < lines.size()) {
            const TLine& line = lines[static_cast<std::size_t>(y)];
            b.MoveText(line.Indent, std::string_view(text).substr(line.Start, line.Length), color);
        }
        WriteLine(0, y, Size.x, 1, b);
    }
}

}  // namespace kalviron
