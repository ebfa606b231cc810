// SPDX-License-Identifier: MIT
#include "kalviron/base/hex_digits.h"

#include <gtest/gtest.h>

#include <string>

namespace kalviron {

namespace {

// Checks the hex helpers on single characters, on whole texts turned into 32-bit values, and on
// values turned back into text. The character test works out its own expected value for each code,
// while the others list theirs. This first check runs at compile time, so the conversion must stay
// constexpr.
static_assert(HexDigitsValue("FFF000") == 0xFFF000, "usable in constant expressions");

TEST(HexDigits, ExactlyZeroToNineAndBothCasesOfAToF) {
    for (int code = 0; code < 256; ++code) {
        // Where char is signed, codes 128 to 255 become negative here, so the helpers must cope
        // with negative characters too.
        const char c = static_cast<char>(code);
        int want = -1;
        if (code >= '0' && code <= '9') want = code - '0';
        if (code >= 'A' && code <= 'F') want = code - 'A' + 10;
        if (code >= 'a' && code <= 'f') want = code - 'a' + 10;
        EXPECT_EQ(HexDigitValue(c), want) << code;
        EXPECT_EQ(IsHexDigit(c), want >= 0) << code;
    }
    for (std::size_t v = 0; v < kHexDigits.size(); ++v) {
        EXPECT_EQ(HexDigitValue(kHexDigits[v]), static_cast<int>(v));
    }
}

TEST(HexDigits, TextsAndTheirValues) {
    struct Case {
        std::string text;
        bool digits;
        std::uint32_t value;
    };
    // The value is built even when a text is refused: in "0x10" the x counts as 0, so the digits
    // 0, 0, 1, 0 give 0x10.
    const Case cases[] = {
        {"", true, 0},
        {"ff", true, 255},
        {"FF", true, 255},
        {"0A0000", true, 0x0A0000},
        {"FFFFFFFF", true, 0xFFFFFFFF},
        {"100000000", true, 0},  // the low 32 bits
        {"1g", false, 0x10},     // a character that is no digit counts as 0
        {" 1", false, 1},
        {"0x10", false, 0x010},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsHexDigits(c.text), c.digits) << c.text;
        EXPECT_EQ(HexDigitsValue(c.text), c.value) << c.text;
    }
}

TEST(HexDigits, TextOfAValueKeepsItsLowDigitsWithLeadingZeros) {
    EXPECT_EQ(HexText(0, 4), "0000");
    EXPECT_EQ(HexText(175, 4), "00AF");
    EXPECT_EQ(HexText(0xABC, 3), "ABC");
    EXPECT_EQ(HexText(0xF123, 3), "123");  // the higher digits are dropped
    EXPECT_EQ(HexText(0xFFFFFFFF, 8), "FFFFFFFF");
    EXPECT_EQ(HexText(0x7E, 0), "");
}

}  // namespace

}  // namespace kalviron
