// SPDX-License-Identifier: MIT
// A help source's lines are read by the one table of UTF-8 cases: up to the first piece that is
// malformed or has no CP437 form, which is the fault, at its column.
#include "source_line.h"

#include <gtest/gtest.h>

#include <string>

#include "support/utf8_cases.h"

namespace kalviron {

namespace {

TEST(SourceLine, FollowsTheTableOfUtf8Cases) {
    for (const auto& c : utf8_cases::kCases) {
        SCOPED_TRACE(c.name);
        std::string want;
        int faultColumn = 0;  // none
        bool malformed = false;
        for (std::size_t i = 0; i < c.pieces.size() && faultColumn == 0; ++i) {
            const auto byte = utf8_cases::Cp437Of(c.pieces[i]);
            if (byte) {
                want += static_cast<char>(*byte);
            } else {
                faultColumn = static_cast<int>(i) + 1;
                malformed = !c.pieces[i].malformed.empty();
            }
        }
        std::string text;
        const auto fault = DecodeSourceLine(c.bytes, text);
        if (faultColumn == 0) {
            EXPECT_FALSE(fault.has_value()) << fault->Message;
            EXPECT_EQ(text, want);
            continue;
        }
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->Column, faultColumn) << fault->Message;
        EXPECT_EQ(fault->Message.starts_with("malformed UTF-8"), malformed) << fault->Message;
    }
}

}  // namespace

}  // namespace kalviron
