// SPDX-License-Identifier: MIT
#include "kalviron/framework/controls/t_folder_line.h"

#include "kalviron/base/printable.h"
#include "kalviron/base/unicode_text.h"

namespace kalviron {

namespace {

// Shows a folder's path on one line and, when it is too wide, swaps its beginning for an ellipsis.
// SetPath stores the escaped text, and Draw measures and cuts that text, so widths match what
// appears on screen.
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // U+2026

// The longest end of `text` that takes at most `columns` columns and cuts no grapheme.
std::string_view TailFitting(std::string_view text, int columns) {
    std::size_t from = text.size();
    int used = 0;
    while (from > 0) {
        const std::size_t begin = PrevGraphemeBegin(text, from);
        used += GraphemeWidth(text.substr(begin, from - begin));
        // The grapheme that overflows is left out whole: a double-width one is dropped when a
        // single column remains. For "/usr/lib" and 4 columns the result is "/lib".
        if (used > columns) break;
        from = begin;
    }
    return text.substr(from);
}

}  // namespace

TFolderLine::TFolderLine(const TRect& bounds, std::string_view path) : TView(bounds) {
    SetPath(path);
}

void TFolderLine::SetPath(std::string_view path) {
    shown_ = Printable(path);
    DrawView();
}

const TPalette* TFolderLine::GetPalette() const {
    static const TPalette palette("\x06");  // a dialog's static text
    return &palette;
}

void TFolderLine::Draw() {
    const auto color = static_cast<std::uint8_t>(GetColor(1));
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.x);
    if (TextWidth(shown_) <= Size.x) {
        b.MoveText(0, shown_, color, Size.x);
    } else {
        const int ellipsis = b.MoveText(0, kEllipsis, color, Size.x);
        // The tail gets the columns the ellipsis left over: in 10 columns "/usr/share/doc" shows
        // as "…share/doc".
        b.MoveText(ellipsis, TailFitting(shown_, Size.x - ellipsis), color, Size.x - ellipsis);
    }
    WriteLine(0, 0, Size.x, Size.y, b);
}

}  // namespace kalviron
