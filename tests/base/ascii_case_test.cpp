// SPDX-License-Identifier: MIT
#include "kalviron/base/ascii_case.h"

#include <gtest/gtest.h>

#include "support/ascii_case_cases.h"

namespace kalviron {

namespace {

TEST(AsciiCase, OnlyTheAsciiLettersFold) {
    static_assert(AsciiUpper('q') == 'Q' && AsciiLower('Q') == 'q' && AsciiUpper('\xE4') == '\xE4');
    for (const auto& c : ascii_case_cases::kCases) {
        EXPECT_EQ(UpperAscii(c.text), c.upper) << c.text;
        EXPECT_EQ(LowerAscii(c.text), c.lower) << c.text;
        EXPECT_TRUE(EqualIgnoringAsciiCase(c.text, c.upper)) << c.text;
        EXPECT_TRUE(EqualIgnoringAsciiCase(c.lower, c.upper)) << c.text;
        // One character more, or one that differs, is another text.
        EXPECT_FALSE(EqualIgnoringAsciiCase(c.text, c.upper + "x")) << c.text;
        if (!c.text.empty()) {
            EXPECT_FALSE(EqualIgnoringAsciiCase(c.text, "#" + c.upper.substr(1))) << c.text;
        }
    }
    EXPECT_FALSE(EqualIgnoringAsciiCase("\xC3\xA4", "\xC3\x84"));  // a and A umlaut: not ASCII
}

}  // namespace

}  // namespace kalviron
