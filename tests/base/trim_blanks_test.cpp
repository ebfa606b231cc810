// SPDX-License-Identifier: MIT
#include "kalviron/base/trim_blanks.h"

#include <gtest/gtest.h>

namespace kalviron {

namespace {

TEST(TrimBlanks, OnlyCode32AtEitherEndGoes) {
    static_assert(TrimBlanks("  a b  ") == "a b");
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""}, {"   ", ""}, {" x", "x"}, {"x ", "x"}, {" 1 000 ", "1 000"}, {"\tx\t", "\tx\t"},
    };
    for (const auto& [text, trimmed] : cases) EXPECT_EQ(TrimBlanks(text), trimmed) << text;
}

}  // namespace

}  // namespace kalviron
