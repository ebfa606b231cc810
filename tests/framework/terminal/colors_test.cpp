// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "kalviron/framework/terminal/tty/terminal_colors.h"

namespace kalviron {

namespace {

// The two orders differ only in which end red and blue sit at, so the mapping swaps bit 0 with bit
// 2 and leaves green (2) and the bright bit (8) alone: PC 1 becomes 4, and PC 12 (8+4) becomes 9
// (8+1).
TEST(TermColors, PcColoursInTheTerminalsOrder) {
    // PC: black blue green cyan red magenta brown light-gray, then bright.
    // Terminal: black red green yellow blue magenta cyan white, then bright.
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(TerminalColorOfPc(pc), expected[pc]) << pc;
}

TEST(TermColors, DepthAndPaletteFromWhatTheTerminalShows) {
    struct Case {
        bool HasColors;
        int Colors;
        TColorDepth Depth;
    };
    // The steps lie at 8 and 16: 15 colours still count as eight, and more than 16 add nothing.
    // Without HasColors the count is ignored, so {false, 256} gives None.
    const std::vector<Case> cases = {
        {false, 0, TColorDepth::None},     {false, 256, TColorDepth::None},
        {true, 2, TColorDepth::None},      {true, 8, TColorDepth::Eight},
        {true, 15, TColorDepth::Eight},    {true, 16, TColorDepth::Sixteen},
        {true, 256, TColorDepth::Sixteen}, {true, 16777216, TColorDepth::Sixteen},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorDepthFor(c.HasColors, c.Colors), c.Depth) << c.Colors << " colours";
    }
    EXPECT_EQ(ColorModeFor(TColorDepth::Sixteen, true), 0);
    EXPECT_EQ(ColorModeFor(TColorDepth::Eight, false), 0);
    // With no colours the second argument alone decides between 1 and 2.
    EXPECT_EQ(ColorModeFor(TColorDepth::None, true), 1);   // black and white: two intensities
    EXPECT_EQ(ColorModeFor(TColorDepth::None, false), 2);  // monochrome
}

TEST(TermColors, SixteenColoursShowEveryAttributeAsIs) {
    std::set<std::pair<int, int>> seen;
    for (int a = 0; a < 256; ++a) {
        const TTermAttr t = MapAttribute(static_cast<std::uint8_t>(a), TColorDepth::Sixteen);
        EXPECT_EQ(t.Fg, TerminalColorOfPc(a & 15));
        // Bit 7 belongs to the background here, so a >> 4 covers all 16 colours instead of meaning
        // blink.
        EXPECT_EQ(t.Bg, TerminalColorOfPc(a >> 4));
        EXPECT_FALSE(t.Bold || t.Dim || t.Reverse || t.Underline);
        seen.insert({t.Fg, t.Bg});
    }
    // 16 foregrounds times 16 backgrounds: no two attributes may come out looking the same.
    EXPECT_EQ(seen.size(), 256u);
}

TEST(TermColors, EightColoursDrawBrightForegroundsBold) {
    for (int a = 0; a < 256; ++a) {
        const TTermAttr t = MapAttribute(static_cast<std::uint8_t>(a), TColorDepth::Eight);
        // The intensity bit is dropped from the colour and comes back as bold: 0x1E gives
        // foreground 3 (PC 6) in bold on background 4 (PC 1). 0x9E gives the same, as bit 7 is
        // lost.
        EXPECT_EQ(t.Fg, TerminalColorOfPc(a & 7));
        EXPECT_EQ(t.Bg, TerminalColorOfPc((a >> 4) & 7)) << "a bright background is dimmed";
        EXPECT_EQ(t.Bold, (a & 8) != 0);
        EXPECT_FALSE(t.Dim || t.Reverse || t.Underline);
    }
}

TEST(TermColors, WithoutColoursAttributesBecomeVideoModes) {
    struct Case {
        std::uint8_t Attr;
        bool Bold, Dim, Reverse, Underline;
    };
    // Reverse wins over bold, as 0x7F shows, but a background alone does not bring it: 0x30 is
    // reversed, while 0x1F is only bold.
    const std::vector<Case> cases = {
        {0x07, false, false, false, false},  // normal
        {0x0F, true, false, false, false},   // bright
        {0x08, false, true, false, false},   // dark gray
        {0x70, false, false, true, false},   // inverse
        {0x7F, false, false, true, false},   // inverse, bright text
        {0x78, false, false, true, false},  {0xF0, false, false, true, false},  // white background
        {0x01, false, false, false, true},  // underline (mono screen)
        {0x09, true, false, false, true},   // bright underline
        {0x30, false, false, true, false},  // dark text on a coloured background
        {0x1F, true, false, false, false},  // white on blue: the text stands out
    };
    for (const auto& c : cases) {
        const TTermAttr t = MapAttribute(c.Attr, TColorDepth::None);
        // The cast to int makes the message print a number; a std::uint8_t would be streamed as a
        // character.
        EXPECT_EQ(t.Bold, c.Bold) << std::hex << int(c.Attr);
        EXPECT_EQ(t.Dim, c.Dim) << std::hex << int(c.Attr);
        EXPECT_EQ(t.Reverse, c.Reverse) << std::hex << int(c.Attr);
        EXPECT_EQ(t.Underline, c.Underline) << std::hex << int(c.Attr);
        EXPECT_EQ(t.Fg, -1) << "the terminal's own colours";
        EXPECT_EQ(t.Bg, -1);
    }
}

}  // namespace

}  // namespace kalviron
