// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "kalviron/usertv/t_input_boolean.h"
#include "kalviron/usertv/t_input_integer.h"
#include "kalviron/usertv/t_input_long_integer.h"
#include "kalviron/usertv/t_input_word.h"
#include "usertv/line_cases.h"

namespace kalviron {

namespace {

// Runs the integer, word, long integer and boolean input lines through validation and through the
// exchange of their data records. A validation case holds the text before, the expected verdict,
// the text afterwards and the message, with an empty message for an accepted text. In the record
// tests SetData turns little-endian bytes into the line's text and GetData turns the text into
// bytes again. The text is the state both share, so a value that did not fit when it was set is
// refused by a later validation.
const std::string kNotNumber = "Your input for Count is not a number.  Re-enter.";

// T is the type of the line's own bounds: a signed 16-bit type can hold -32768 and an unsigned one
// 65535, so the tables state the limits without any conversion.
template <class T>
struct Bounded {
    T low;
    T high;
    bool allCaps;
    ValidCase valid;
};

// Line has to be named by the caller, while T is deduced from the case. The default length of 12
// leaves room for the longest text in the tables, the 11 characters of "-2147483648", so no case
// is cut by the line itself.
template <class Line, class T>
void RunBounded(const Bounded<T>& c, int maxLen = 12) {
    Line line(kLineBounds, maxLen, c.allCaps);
    line.Low = c.low;
    line.High = c.high;
    line.FieldName = "Count";
    ExpectValid(line, c.valid);
}

// The text is trimmed before it is converted, which is why " -3 " passes although the conversion
// alone refuses a trailing blank. The bounds are compared before any narrowing to 16 bits: 40000
// is reported as out of range and does not wrap to -25536. With Low above High no value can
// satisfy both bounds, so even 5 is refused for 5 to 1.
TEST(InputInteger, ValidConvertsTheTrimmedTextAndChecksBounds) {
    const Bounded<std::int16_t> cases[] = {
        {-5, 5, false, {" -3 ", true, "-3", ""}},
        {1, 10, false, {"", false, "", "Your input for Count must be from 1 to 10."}},
        {0, 10, false, {"", true, "", ""}},  // empty counts as 0, the text stays empty
        {0, 10, false, {"   ", true, "", ""}},
        {1, 10, false, {"12a", false, "12a", kNotNumber}},
        {1, 10, false, {"1 2", false, "1 2", kNotNumber}},
        {1, 10, false, {"0", false, "0", "Your input for Count must be from 1 to 10."}},
        {1, 10, false, {"10", true, "10", ""}},
        {1, 10, false, {"11", false, "11", "Your input for Count must be from 1 to 10."}},
        {-32768,
         32767,
         false,
         {"40000", false, "40000", "Your input for Count must be from -32768 to 32767."}},
        {-32768, 32767, false, {"-32768", true, "-32768", ""}},
        {0, 100, false, {"$1F", true, "$1F", ""}},
        {0, 100, false, {"$1f", true, "$1f", ""}},
        {0, 100, true, {"$1f", true, "$1F", ""}},
        {-20, 0, false, {"-$10", true, "-$10", ""}},
        {0, 100, false, {"$", false, "$", kNotNumber}},
        {0, 100, false, {"-", false, "-", kNotNumber}},
        {0, 100, false, {"+7", true, "+7", ""}},
        {0, 100, false, {"0000000007", true, "0000000007", ""}},
        {5, 1, false, {"3", false, "3", "Your input for Count must be from 5 to 1."}},
        {5, 1, false, {"5", false, "5", "Your input for Count must be from 5 to 1."}},
    };
    for (const auto& c : cases) RunBounded<TInputInteger>(c);
}

// Both -1 and 65536 are numbers to the 32-bit conversion, so they get the range message and not
// the one for a text that is no number. Narrowing first would turn them into 65535 and 0, and both
// would pass.
TEST(InputWord, ValidComparesUnsignedBounds) {
    const std::string range = "Your input for Count must be from 0 to 65535.";
    const Bounded<std::uint16_t> cases[] = {
        {0, 65535, false, {"65535", true, "65535", ""}},
        {0, 65535, false, {"65536", false, "65536", range}},
        {0, 65535, false, {"-1", false, "-1", range}},
        {0, 65535, false, {"$FFFF", true, "$FFFF", ""}},
        {40000, 65535, false, {"50000", true, "50000", ""}},  // above 32767 still in range
        {40000,
         65535,
         false,
         {"30000", false, "30000", "Your input for Count must be from 40000 to 65535."}},
        {0, 65535, false, {"x", false, "x", kNotNumber}},
    };
    for (const auto& c : cases) RunBounded<TInputWord>(c);
}

// The lowest value can be entered in hex only. "$80000000" converts to it and passes when Low is
// that value; when Low is one higher, the same text gets the range message. The decimal
// "-2147483648" already fails in the conversion and so gets the other message.
TEST(InputLongInteger, ValidTakesTheFullDecimalRangeButNotItsLowestValue) {
    const Bounded<std::int32_t> cases[] = {
        {-2147483647, 2147483647, false, {"2147483647", true, "2147483647", ""}},
        {-2147483647, 2147483647, false, {"-2147483647", true, "-2147483647", ""}},
        {-2147483647, 2147483647, false, {"2147483648", false, "2147483648", kNotNumber}},
        {-2147483647, 2147483647, false, {"-2147483648", false, "-2147483648", kNotNumber}},
        {-2147483647 - 1, 0, false, {"$80000000", true, "$80000000", ""}},
        {-2147483647,
         2147483647,
         false,
         {"$80000000", false, "$80000000",
          "Your input for Count must be from -2147483647 to 2147483647."}},
        {-5, 5, false, {"$FFFFFFFF", true, "$FFFFFFFF", ""}},  // -1
    };
    for (const auto& c : cases) RunBounded<TInputLongInteger>(c);
}

TEST(NumericLines, MessageNamesTheFieldAndShowsItsPercentSignsAsTheyAre) {
    TInputInteger line(kLineBounds, 6, false);
    line.Low = 1;
    line.High = 10;
    // If the field name became part of a format string, its "%d" would be replaced or would take
    // the place of a bound. The expected message shows it unchanged.
    line.FieldName = "Rate %d";
    ExpectValid(line, {"20", false, "20", "Your input for Rate %d must be from 1 to 10."});
}

// The 64-bit parameter takes signed and unsigned values alike. Its low 32 bits are laid out low
// byte first, so a two-byte line finds its word in the first two bytes: -32768 becomes 00 80 FF
// FF, of which 00 80 is the 16-bit value.
template <class Line>
std::string TextAfterSetData(std::int64_t value, int maxLen = 12) {
    Line line(kLineBounds, maxLen, false);
    std::uint8_t rec[4];
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) rec[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    line.SetData(rec);
    return line.Data;
}

TEST(NumericLines, SetDataWritesThePlainDecimalText) {
    EXPECT_EQ(TextAfterSetData<TInputInteger>(-32768), "-32768");
    EXPECT_EQ(TextAfterSetData<TInputInteger>(0), "0");
    // The bytes FD FF are read as a signed word, 65533 - 65536 = -3.
    EXPECT_EQ(TextAfterSetData<TInputInteger>(0xFFFD), "-3");
    EXPECT_EQ(TextAfterSetData<TInputWord>(65535), "65535");
    EXPECT_EQ(TextAfterSetData<TInputWord>(0), "0");
    EXPECT_EQ(TextAfterSetData<TInputLongInteger>(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(TextAfterSetData<TInputLongInteger>(2147483647), "2147483647");
}

// A number that does not fit is replaced by as many "#" as the line can hold. Cutting "-32768" to
// four characters would show "-327", a valid but different number. A line of length 0 has no room
// even for the marks and stays empty.
TEST(NumericLines, SetDataOfAValueTooLongForTheLineShowsNoOtherNumber) {
    EXPECT_EQ(TextAfterSetData<TInputInteger>(-32768, 6), "-32768");  // fits exactly
    EXPECT_EQ(TextAfterSetData<TInputInteger>(-32768, 4), "####");
    EXPECT_EQ(TextAfterSetData<TInputLongInteger>(-2147483647 - 1, 5), "#####");
    EXPECT_EQ(TextAfterSetData<TInputWord>(7, 0), "");

    // ... which Valid then refuses, so the dialog cannot close on a changed value.
    TInputInteger line(kLineBounds, 4, false);
    line.Low = -32768;
    line.High = 32767;
    line.FieldName = "Count";
    // The record holds -32768, which the bounds above admit, so the refusal can come only from the
    // marks in the text.
    const std::uint8_t rec[2] = {0x00, 0x80};
    line.SetData(rec);
    ExpectValid(line, {line.Data, false, "####", kNotNumber});
}

TEST(NumericLines, SetDataKeepsCursorAndSelectionWithinTheText) {
    TInputInteger line(kLineBounds, 6, false);
    line.Data = "123456";
    line.CurPos = 6;
    line.SelStart = 2;
    line.SelEnd = 6;
    const std::uint8_t rec[2] = {7, 0};
    // Positions beyond the new text move back to its end: cursor 6 and selection 2 to 6 all become
    // 1 for the one character "7".
    line.SetData(rec);
    EXPECT_EQ(line.Data, "7");
    EXPECT_EQ(line.CurPos, 1);
    EXPECT_EQ(line.SelStart, 1);
    EXPECT_EQ(line.SelEnd, 1);

    line.Data = "12";
    line.CurPos = 1;
    line.SelStart = line.SelEnd = 0;
    const std::uint8_t rec2[2] = {0x39, 0x30};  // 12345
    line.SetData(rec2);
    EXPECT_EQ(line.Data, "12345");
    // A position that still lies within the new text is kept, so the cursor does not jump to the
    // end when the text grows.
    EXPECT_EQ(line.CurPos, 1);  // unchanged
    EXPECT_EQ(line.SelEnd, 0);
}

// The record is filled with 0xAA so that a write beyond the line's size shows up. The size passed
// in has to match the line's DataSize: a smaller one would report the line's own bytes as an
// overrun, a larger one would mix filler into the value.
template <class Line>
std::uint32_t ValueOf(const std::string& text, std::size_t size) {
    Line line(kLineBounds, 12, false);
    line.Data = text;
    std::uint8_t rec[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    line.GetData(rec);
    for (std::size_t i = size; i < 4; ++i) EXPECT_EQ(rec[i], 0xAA) << "byte beyond DataSize";
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value |= static_cast<std::uint32_t>(rec[i]) << (8 * i);
    return value;
}

// GetData converts the text as it stands and gives 0 for whatever does not convert, so a 0 in the
// record does not tell a typed zero from a bad text. Trimming belongs to Valid, which would first
// turn "7 " into "7".
TEST(NumericLines, GetDataGivesTheTextsValueLittleEndian) {
    EXPECT_EQ(ValueOf<TInputInteger>("-3", 2), 0xFFFDu);
    EXPECT_EQ(ValueOf<TInputInteger>("70000", 2), 4464u);  // never validated: low 16 bits
    EXPECT_EQ(ValueOf<TInputInteger>("abc", 2), 0u);
    EXPECT_EQ(ValueOf<TInputInteger>("", 2), 0u);
    EXPECT_EQ(ValueOf<TInputInteger>("$1F", 2), 31u);
    EXPECT_EQ(ValueOf<TInputInteger>("7 ", 2), 0u);  // a trailing blank is no number
    EXPECT_EQ(ValueOf<TInputWord>("65535", 2), 0xFFFFu);
    EXPECT_EQ(ValueOf<TInputWord>("258", 2), 0x0102u);
    EXPECT_EQ(ValueOf<TInputLongInteger>("-2147483647", 4), 0x80000001u);
    EXPECT_EQ(ValueOf<TInputLongInteger>("$12345678", 4), 0x12345678u);
    EXPECT_EQ(ValueOf<TInputLongInteger>("", 4), 0u);
}

TEST(NumericLines, DataSizes) {
    TInputInteger i(kLineBounds, 6, false);
    TInputWord w(kLineBounds, 5, false);
    TInputLongInteger l(kLineBounds, 11, false);
    TInputBoolean b(kLineBounds, 1, false);
    EXPECT_EQ(i.DataSize(), 2);
    EXPECT_EQ(w.DataSize(), 2);
    EXPECT_EQ(l.DataSize(), 4);
    EXPECT_EQ(b.DataSize(), 1);
    // New bounds are 0 and 0, which let only the value 0 through, so a dialog has to set Low and
    // High before it validates.
    EXPECT_EQ(i.Low, 0);
    EXPECT_EQ(i.High, 0);
    EXPECT_TRUE(i.FieldName.empty());
}

// An empty text is refused here, whereas the integer line counts it as 0. The trimmed text stays
// in the line even after a refusal, as the three blanks that become "" show. The line length of 3
// lets "yes" in whole, so its refusal is due to Valid and not to a cut.
TEST(InputBoolean, ValidTakesExactlyOneOfYAndN) {
    const std::string refused = "Your input for Count must be Y or N.  Please re-enter.";
    struct Case {
        bool allCaps;
        ValidCase valid;
    };
    const Case cases[] = {
        {false, {" y ", true, "y", ""}},         {true, {" y ", true, "Y", ""}},
        {false, {"N", true, "N", ""}},           {false, {"n", true, "n", ""}},
        {false, {"yes", false, "yes", refused}}, {false, {"x", false, "x", refused}},
        {false, {"", false, "", refused}},       {false, {"   ", false, "", refused}},
    };
    for (const Case& c : cases) {
        TInputBoolean line(kLineBounds, 3, c.allCaps);
        line.FieldName = "Count";
        ExpectValid(line, c.valid);
    }
}

TEST(InputBoolean, ExchangesOneByte) {
    TInputBoolean line(kLineBounds, 3, false);
    for (const auto& [text, value] : {std::pair<const char*, std::uint8_t>{"y", 1},
                                      {"Y", 1},
                                      {"yes", 1},  // the first character decides
                                      {"N", 0},
                                      {"", 0},
                                      {"x", 0}}) {
        line.Data = text;
        // Starting from 77, a value that is neither 0 nor 1, shows that GetData writes the byte
        // for an empty or unknown text too.
        std::uint8_t out = 77;
        line.GetData(&out);
        EXPECT_EQ(out, value) << text;
    }
    // Any nonzero byte tried here shows as "Y", so the exchange does not keep the number: 255
    // becomes "Y", and GetData then gives 1.
    for (const auto& [byte, text] :
         {std::pair<std::uint8_t, const char*>{0, "N"}, {1, "Y"}, {2, "Y"}, {255, "Y"}}) {
        line.SetData(&byte);
        EXPECT_EQ(line.Data, text) << int{byte};
    }
}

}  // namespace

}  // namespace kalviron
