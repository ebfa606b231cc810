// SPDX-License-Identifier: MIT
#include "count_view.h"

#include <kalviron/framework/views/t_draw_buffer.h>
#include <kalviron/framework/views/t_palette.h>
#include <kalviron/framework/views/view_flags.h>

#include <algorithm>
#include <string>

// The names this file takes from the libraries, which keep them in namespace kalviron.
using kalviron::gfGrowHiX;
using kalviron::gfGrowLoX;
using kalviron::TDrawBuffer;
using kalviron::TPalette;
using kalviron::TRect;

namespace {

constexpr int kBarWidth = 10;

std::string Repeated(const char* utf8, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += utf8;
    return text;
}

std::string Describe(const TextCount& count) {
    if (!count.Done()) {
        const int filled = kBarWidth * count.Percent / 100;
        return "Counting " + Repeated("█", filled) + Repeated("░", kBarWidth - filled) + " " +
               std::to_string(count.Percent) + "%";
    }
    return std::to_string(count.Lines) + (count.Lines == 1 ? " line, " : " lines, ") +
           std::to_string(count.Words) + (count.Words == 1 ? " word" : " words");
}

}  // namespace

TCountView::TCountView(const TRect& bounds) : TView(bounds) {
    GrowMode = gfGrowLoX | gfGrowHiX;  // stays at the right end of the top row
}

// The menu bar's colours: it stands on the menu bar's row.
const TPalette* TCountView::GetPalette() const {
    static const TPalette palette("\x02");
    return &palette;
}

void TCountView::Draw() {
    const auto color = static_cast<std::uint8_t>(GetColor(1));
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.x);
    if (counting_) {
        const std::string text = Describe(shown_);
        b.MoveText(std::max(0, Size.x - TDrawBuffer::TextWidth(text) - 1), text, color);
    }
    WriteLine(0, 0, Size.x, 1, b);
}

void TCountView::Show(const TextCount& count) {
    shown_ = count;
    counting_ = true;
    DrawView();
}
