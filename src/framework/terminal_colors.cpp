#include "framework/terminal_colors.h"

namespace {

// The pair of (fg, bg) with `colors` colours: the foreground is flipped so that light gray on
// black, the terminal's own pair 0, gets number 0.
int PairOf(int fg, int bg, int colors) {
    return bg * colors + (fg ^ 7);
}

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

TColorDepth ColorDepthFor(bool hasColors, int colors, int colorPairs) {
    if (!hasColors || colors < 8) return TColorDepth::None;
    if (colors >= 16 && colorPairs >= ColorPairsUsed(TColorDepth::Sixteen)) {
        return TColorDepth::Sixteen;
    }
    if (colorPairs >= ColorPairsUsed(TColorDepth::Eight)) return TColorDepth::Eight;
    return TColorDepth::None;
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
    switch (depth) {
        case TColorDepth::None:
            return WithoutColors(fg, bg);
        case TColorDepth::Eight: {
            TTermAttr t;
            t.Fg = TerminalColorOfPc(fg & 7);
            t.Bg = TerminalColorOfPc(bg & 7);
            t.Pair = PairOf(fg & 7, bg & 7, 8);
            t.Bold = (fg & 8) != 0;
            return t;
        }
        case TColorDepth::Sixteen:
            break;
    }
    TTermAttr t;
    t.Fg = TerminalColorOfPc(fg);
    t.Bg = TerminalColorOfPc(bg);
    t.Pair = PairOf(fg, bg, 16);
    return t;
}

int ColorPairsUsed(TColorDepth depth) {
    switch (depth) {
        case TColorDepth::Sixteen:
            return 256;
        case TColorDepth::Eight:
            return 64;
        case TColorDepth::None:
            break;
    }
    return 1;
}
