// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kalviron/usertv/t_input_boolean.h"
#include "kalviron/usertv/t_input_character.h"
#include "kalviron/usertv/t_input_integer.h"
#include "kalviron/usertv/t_input_line_uc.h"
#include "kalviron/usertv/t_input_long_integer.h"
#include "kalviron/usertv/t_input_word.h"
#include "usertv/line_cases.h"

namespace kalviron {

namespace {

// The UTF-8 helpers of the input line on the library's lines: a text line takes the text through
// its own SetData; a line whose record is a number or one byte is left alone, also where that
// record happens to be MaxLen + 1 bytes, the size of a text record.
TEST(Utf8Lines, OnlyLinesWhoseRecordIsTheirTextTakeUtf8) {
    struct Case {
        const char* Name;
        std::function<std::unique_ptr<TInputLine>()> Make;
    };
    const std::vector<Case> noText = {
        {"a three-digit long integer (4 bytes)",
         [] { return std::make_unique<TInputLongInteger>(kLineBounds, 3, false); }},
        {"a one-digit word (2 bytes)",
         [] { return std::make_unique<TInputWord>(kLineBounds, 1, false); }},
        {"a one-digit integer (2 bytes)",
         [] { return std::make_unique<TInputInteger>(kLineBounds, 1, false); }},
        {"a yes/no line without room (1 byte)",
         [] { return std::make_unique<TInputBoolean>(kLineBounds, 0, false); }},
        {"a character line without room (1 byte)",
         [] { return std::make_unique<TInputCharacter>(kLineBounds, 0); }},
    };
    for (const Case& c : noText) {
        SCOPED_TRACE(c.Name);
        const std::unique_ptr<TInputLine> line = c.Make();
        line->Data = "7";
        EXPECT_FALSE(line->DataIsText());
        EXPECT_FALSE(SetDataUtf8(*line, "42").has_value());
        EXPECT_EQ(line->Data, "7") << "the record was not written as a text";
        EXPECT_FALSE(GetDataUtf8(*line).has_value());
    }

    // An upper-case line capitalises what it is given, as its SetData does (ASCII letters).
    TInputLineUC upper(kLineBounds, 6);
    const std::optional<TTextLoss> loss = SetDataUtf8(upper, "müller–x");
    ASSERT_TRUE(loss.has_value());
    EXPECT_EQ(loss->Replaced, 1u);
    EXPECT_EQ(loss->Cut, 2u);
    EXPECT_EQ(upper.Data, "M\x81LLER");
    EXPECT_EQ(GetDataUtf8(upper), "MüLLER");
}

}  // namespace

}  // namespace kalviron
