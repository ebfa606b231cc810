// SPDX-License-Identifier: MIT
#include "kalviron/usertv/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "support/trim_cases.h"

namespace kalviron {

namespace {

// Checks the conversion between texts and signed 32-bit numbers in both directions. A table pairs
// each text with an optional value, where an empty optional stands for a refused text, so a
// refusal stays distinct from the number 0. A second pass puts the shared trim cases in front of a
// digit, which ties the blanks skipped here to the blanks a trim removes. The way back is compared
// with exact decimal texts.
struct ConversionCase {
    const char* text;
    std::optional<std::int32_t> value;
};

TEST(TextToLong, ConvertsOnlyWholeDecimalAndDollarHexTexts) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const ConversionCase cases[] = {
        {"0", 0},
        {"7", 7},
        {"+7", 7},
        {"0000000007", 7},
        {"-3", -3},
        {"   -3", -3},          // leading blanks are skipped
        {"-3 ", std::nullopt},  // a trailing blank is not
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"- 3", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"-$", std::nullopt},
        {"$1F", 31},
        {"$1f", 31},
        {"-$10", -16},
        {"+$10", 16},
        {"$-10", std::nullopt},
        {"$1G", std::nullopt},
        {"1F", std::nullopt},  // hex digits need the "$"
        {"2147483647", 2147483647},
        {"-2147483647", -2147483647},
        {"2147483648", std::nullopt},
        {"-2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"$7FFFFFFF", 2147483647},
        {"$80000000", kMin},
        {"$FFFFFFFF", -1},
        {"$000000000000FFFFFFFF", -1},  // leading zeros do not count
        {"$100000000", std::nullopt},
        {"-$80000000", kMin},  // negation wraps in 32 bits
        {"-$FFFFFFFF", 1},
        {"40000", 40000},
        {"65536", 65536},
    };
    for (const ConversionCase& c : cases) {
        EXPECT_EQ(TextToLong(c.text), c.value) << "text '" << c.text << "'";
    }
    // Blanks before a number go as every trim takes them; what a trim leaves refuses the number.
    for (const auto& c : trim_cases::kCases) {
        const std::string text = std::string(c.text) + "7";
        // The digit follows the whole case text, so 7 is expected only where a leading trim leaves
        // nothing. A case whose trimmed rest is a lone sign would not fit this rule, since "+7"
        // converts to 7.
        const std::optional<std::int32_t> want =
            c.leadingTrimmed.empty() ? std::optional<std::int32_t>(7) : std::nullopt;
        EXPECT_EQ(TextToLong(text), want) << "text '" << text << "'";
    }
}

TEST(LongToText, WritesPlainDecimal) {
    EXPECT_EQ(LongToText(0), "0");
    EXPECT_EQ(LongToText(-32768), "-32768");
    EXPECT_EQ(LongToText(65535), "65535");
    // The two directions are not inverse here: this text is written for the lowest value, yet
    // TextToLong refuses it.
    EXPECT_EQ(LongToText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

}  // namespace

}  // namespace kalviron
