// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/tty/terminfo_padding.h"

#include <gtest/gtest.h>

#include <string>

namespace kalviron {

namespace {

// Each row expands one string under one set of line settings. The counts fit nine bits to a pad
// character, rounded down: 15 ms at 9600 baud is 144 bits, so 16 characters.
TEST(TermPadding, DelayMarkersBecomePadOrNothing) {
    TPadding flowControl;  // xon: only mandatory delays are padded
    flowControl.Baud = 9600;
    flowControl.XonXoff = true;
    TPadding slowLine;  // no flow control, fast enough for pb: every delay is padded
    slowLine.Baud = 9600;
    slowLine.PaddingBaud = 1200;
    TPadding noPadChar = slowLine;
    noPadChar.NoPadChar = true;
    // A star in the marker multiplies the delay by AffectedLines: 1.5 ms over 3 lines is 4.5 ms,
    // 43.2 bits at 9600 baud, so 4 characters.
    TPadding padWithStar = slowLine;
    padWithStar.PadChar = '*';
    padWithStar.AffectedLines = 3;
    struct Case {
        const char* Name;
        std::string In;
        TPadding Padding;
        std::string Out;
    };
    const Case cases[] = {
        {"plain string", "\033[H", flowControl, "\033[H"},
        {"normal delay, flow control", "\033[H\033[J$<50>", flowControl, "\033[H\033[J"},
        {"delay inside", "\033[m\017$<2>x", flowControl, "\033[m\017x"},
        {"mandatory delay is sent", "a$<15/>b", flowControl,
         std::string("a") + std::string(16, '\0') + "b"},
        {"normal delay without flow control", "a$<15>", slowLine, "a" + std::string(16, '\0')},
        {"below pb: nothing", "a$<15>",
         [] {
             // 300 baud is below the 1200 of PaddingBaud, so a delay without the slash sends
             // nothing.
             TPadding p;
             p.Baud = 300;
             p.PaddingBaud = 1200;
             return p;
         }(),
         "a"},
        {"proportional, own pad char", "$<1.5*>", padWithStar, std::string(4, '*')},
        {"mandatory and proportional", "$<2*/>",
         [] {
             // 2 ms over 2 lines is 4 ms, 36 bits at 9000 baud, so 4 characters; the slash sends
             // them in spite of XonXoff.
             TPadding p;
             p.Baud = 9000;
             p.XonXoff = true;
             p.AffectedLines = 2;
             return p;
         }(),
         std::string(4, '\0')},
        {"no pad character: dropped", "x$<15/>", noPadChar, "x"},
        {"unknown speed: dropped", "x$<15/>", TPadding{}, "x"},
        {"not a marker: kept", "$<x>$<5$5>", flowControl, "$<x>$<5$5>"},
        {"a dollar alone", "cost $5", flowControl, "cost $5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ExpandPadding(c.In, c.Padding), c.Out);
    }
}

}  // namespace

}  // namespace kalviron
