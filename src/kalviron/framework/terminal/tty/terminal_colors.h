// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace kalviron {

// How PC text attributes are shown on a terminal, kept apart from curses so it can be tested.
// Colours are in the PC order (black, blue, green, cyan, red, magenta, brown, light gray, then
// the bright ones); terminals number them black, red, green, yellow, blue, magenta, cyan, white.

// What the terminal can show.
enum class TColorDepth : std::uint8_t {
    None,     // no colours: attributes become bold, dim, reverse and underline
    Eight,    // eight colours: a bright foreground is drawn bold; backgrounds lose brightness
    Sixteen,  // sixteen colours or more
};

TColorDepth ColorDepthFor(bool hasColors, int colors);

// The application palette to use (0 colour, 1 black and white, 2 monochrome): colour where the
// terminal has it; else black and white where it can show a second intensity (bold or dim),
// monochrome where it cannot.
int ColorModeFor(TColorDepth depth, bool canShowIntensity);

// The terminal's number of a PC colour (0 to 15).
int TerminalColorOfPc(int pcColor);

struct TTermAttr {
    int Fg = -1;  // terminal colour numbers; -1 (the terminal's own) with TColorDepth::None
    int Bg = -1;
    bool Bold = false;
    bool Dim = false;
    bool Reverse = false;
    bool Underline = false;
};

// The form of a PC attribute (foreground in the low four bits, background in the high four).
TTermAttr MapAttribute(std::uint8_t attr, TColorDepth depth);

}  // namespace kalviron
