// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/memory_terminal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kalviron/framework/terminal/cp437.h"
#include "kalviron/framework/terminal/t_screen_buffer.h"

namespace kalviron {

namespace {

// A 6x2 screen: "┌─A ░" over "x ▲  ", shown once.
MemoryTerminal Shown() {
    MemoryTerminal term({6, 2});
    TScreenBuffer screen({6, 2});
    const unsigned char top[] = {0xDA, 0xC4, 'A', ' ', 0xB0, ' '};
    // The closing 0x00 is there to show that a zero cell reads as a blank.
    const unsigned char bottom[] = {'x', ' ', 0x1E, ' ', ' ', 0x00};
    for (int x = 0; x < 6; ++x) {
        screen.At(x, 0).Char = Cp437ToUnicode(top[x]);
        screen.At(x, 1).Char = Cp437ToUnicode(bottom[x]);
    }
    // Writing to the buffer leaves the terminal untouched. The cells reach it with this call.
    term.Flush(screen, TCursorState{});
    return term;
}

TEST(MemoryTerminalText, CellsRowsAndTheScreenReadAsUtf8) {
    const MemoryTerminal term = Shown();
    EXPECT_EQ(term.Utf8Row(0), "┌─A ░ ");
    EXPECT_EQ(term.Utf8Row(1), "x ▲   ");  // 0 shows as a blank
    EXPECT_EQ(term.Utf8Screen(), "┌─A ░ \nx ▲   ");
    EXPECT_EQ(term.Utf8Rows(0, 2), (std::vector<std::string>{"┌─A ░ ", "x ▲   "}));
    EXPECT_EQ(term.Utf8Cells(1, 0, 3), "─A ");
    // Cut at the edges of the screen.
    EXPECT_EQ(term.Utf8Cells(4, 0, 10), "░ ");
    // Columns -2 to 0 are asked for, and of these just column 0 is on the screen.
    EXPECT_EQ(term.Utf8Cells(-2, 1, 3), "x");
    EXPECT_EQ(term.Utf8Cells(0, 2, 3), "");
    // The 9 runs past the two rows there are, so row 1 alone comes back.
    EXPECT_EQ(term.Utf8Rows(1, 9), (std::vector<std::string>{"x ▲   "}));
}

// The box characters take three bytes each in UTF-8: "░" starts at byte 3 + 3 + 1 + 1 = 8 of its
// row but stands in cell 4. Text not on the screen gives nullopt.
TEST(MemoryTerminalText, FindGivesTheColumnInCellsNotBytes) {
    const MemoryTerminal term = Shown();
    EXPECT_EQ(term.Find("A"), (TPoint{2, 0}));
    EXPECT_EQ(term.Find("░"), (TPoint{4, 0}));
    EXPECT_EQ(term.Find("▲"), (TPoint{2, 1}));
    EXPECT_EQ(term.Find("B"), std::nullopt);
}

}  // namespace

}  // namespace kalviron
