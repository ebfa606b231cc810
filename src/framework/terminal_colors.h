#pragma once

#include <cstdint>

// How PC text attributes are shown on a terminal, kept apart from curses so it can be tested.
// Colours are in the PC order (black, blue, green, cyan, red, magenta, brown, light gray, then
// the bright ones); terminals number them black, red, green, yellow, blue, magenta, cyan, white.

// What the terminal can show.
enum class TColorDepth : std::uint8_t {
    None,     // no colours: attributes become bold, dim, reverse and underline
    Eight,    // eight colours: a bright foreground is drawn bold; backgrounds lose brightness
    Sixteen,  // sixteen colours and a colour pair for every combination
};

TColorDepth ColorDepthFor(bool hasColors, int colors, int colorPairs);

// The application palette to use (0 colour, 1 black and white, 2 monochrome): colour where the
// terminal has it; else black and white where it can show a second intensity (bold or dim),
// monochrome where it cannot.
int ColorModeFor(TColorDepth depth, bool canShowIntensity);

// The terminal's number of a PC colour (0 to 15).
int TerminalColorOfPc(int pcColor);

struct TTermAttr {
    int Fg = 7;  // terminal colour numbers (unused with TColorDepth::None)
    int Bg = 0;
    int Pair = 0;  // the colour pair holding (Fg, Bg); pair 0 is light gray on black
    bool Bold = false;
    bool Dim = false;
    bool Reverse = false;
    bool Underline = false;
};

// The form of a PC attribute (foreground in the low four bits, background in the high four).
TTermAttr MapAttribute(std::uint8_t attr, TColorDepth depth);

// The number of colour pairs MapAttribute uses at this depth (pair numbers 0 to n-1).
int ColorPairsUsed(TColorDepth depth);
