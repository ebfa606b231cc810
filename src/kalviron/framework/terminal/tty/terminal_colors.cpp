// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/tty/terminal_colors.h"

namespace kalviron {

namespace {

TTermAttr WithoutColors(int fg, int bg) {
    TTermAttr t;
    // A light background (the inverse of the black-and-white and monochrome palettes), or dark
    // text on any coloured one, shows as reverse video.
    t.Reverse = (bg & 7) == 7 || (bg != 0 && (fg & 7) == 0);
    if (!t.Reverse) {
        t.Dim = fg == 8;                         // dark gray
        t.Bold = (fg & 8) != 0 && fg != 8;       // the bright colours
        t.Underline = (fg & 7) == 1 && bg == 0;  // blue on black: underlined, as on a mono screen
    }
    return t;
}

}  // namespace

TColorDepth ColorDepthFor(bool hasColors, int colors) {
    if (!hasColors || colors < 8) return TColorDepth::None;
    return colors >= 16 ? TColorDepth::Sixteen : TColorDepth::Eight;
}

int ColorModeFor(TColorDepth depth, bool canShowIntensity) {
    if (depth != TColorDepth::None) return 0;
    return canShowIntensity ? 1 : 2;
}

int TerminalColorOfPc(int pcColor) {
    constexpr int kBase[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return kBase[pcColor & 7] + (pcColor & 8);
}

TTermAttr MapAttribute(std::uint8_t attr, TColorDepth depth) {
    const int fg = attr & 0x0F;
    const int bg = attr >> 4;
    TTermAttr t;
    switch (depth) {
        case TColorDepth::None:
            return WithoutColors(fg, bg);
        case TColorDepth::Eight:
            t.Fg = TerminalColorOfPc(fg & 7);
            t.Bg = TerminalColorOfPc(bg & 7);
            t.Bold = (fg & 8) != 0;
            return t;
        case TColorDepth::Sixteen:
            break;
    }
    t.Fg = TerminalColorOfPc(fg);
    t.Bg = TerminalColorOfPc(bg);
    return t;
}

}  // namespace kalviron
