/*
 * Draws a whole application into a memory terminal and compares all 25 rows of 80 cells.
 */
#include <gtest/gtest.h>

#include <string>

#include "core_test_support.h"
#include "framework/t_desktop.h"
#include "framework/t_program.h"

using namespace core_test;

namespace {

std::string Row(char c) {
    return std::string(80, c);
}

TEST(CoreScreen, ApplicationWithDeskTopAndStatusLine) {
    MemoryTerminal term;
    TTestApp app(term);
    Show(app);
    std::string expected = Row(' ');
    for (int y = 1; y < 24; ++y) expected += "\n" + Row('.');
    // " F1 Help " is 9 cells; 71 blanks fill the 80.
    expected += "\n F1 Help " + std::string(71, ' ');
    EXPECT_EQ(ReadableScreen(term), expected);
}

}  // namespace
