// SPDX-License-Identifier: MIT
#include "kalviron/base/trim_blanks.h"

#include <gtest/gtest.h>

#include "support/trim_cases.h"

namespace kalviron {

namespace {

// Checks the three trimmers on one literal at compile time, then on a shared table that gives each
// text its expected result for both ends, the trailing end and the leading end. Inner blanks stay.
TEST(TrimBlanks, OnlyCode32AtEitherEndGoes) {
    static_assert(TrimBlanks("  a b  ") == "a b");
    static_assert(TrimTrailingBlanks("  a b  ") == "  a b");
    static_assert(TrimLeadingBlanks("  a b  ") == "a b  ");
    for (const auto& c : trim_cases::kCases) {
        EXPECT_EQ(TrimBlanks(c.text), c.trimmed) << c.text;
        EXPECT_EQ(TrimTrailingBlanks(c.text), c.trailingTrimmed) << c.text;
        EXPECT_EQ(TrimLeadingBlanks(c.text), c.leadingTrimmed) << c.text;
    }
}

}  // namespace

}  // namespace kalviron
