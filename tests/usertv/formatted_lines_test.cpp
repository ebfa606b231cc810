// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "kalviron/usertv/t_input_date.h"
#include "kalviron/usertv/t_input_hex_word.h"
#include "kalviron/usertv/t_input_name30.h"
#include "kalviron/usertv/t_input_phone.h"
#include "support/scoped_message_box_recorder.h"
#include "usertv/line_cases.h"

namespace kalviron {

namespace {

// Checks the input lines for hex words, dates, names and phone numbers, mostly by tables of typed
// texts. Each table row goes through ExpectValid, which puts the text in the line, calls Valid and
// compares the answer, the text left behind and the recorded message. Bounds and field names are
// set before that call, because the expected messages quote them. The hex line is also tested
// through SetData and GetData, which exchange its text with a two-byte record.
TEST(InputHexWord, ValidTakesHexDigitsWithinBounds) {
    const std::string notHex = "Your input for Port is not a hex number.  Re-enter.";
    const std::string range = "Your input for Port must be from 16 to 255.";
    struct Case {
        std::uint16_t low, high;
        bool allCaps;
        ValidCase valid;
    };
    // Both bounds belong to the range: F (15) and 100 (256) each miss 16 to 255 by one. Blanks are
    // trimmed at the ends only, so "1 F" is not a number. An empty text counts as 0, which fails a
    // low bound of 16 and passes one of 0.
    const Case cases[] = {
        {16, 255, false, {"1f", true, "1f", ""}},
        {16, 255, true, {"  1f ", true, "1F", ""}},
        {16, 255, false, {"  1F ", true, "1F", ""}},
        {16, 255, false, {"F", false, "F", range}},
        {16, 255, false, {"100", false, "100", range}},
        {16, 255, false, {"1G", false, "1G", notHex}},
        {16, 255, false, {"$1F", false, "$1F", notHex}},
        {16, 255, false, {"1 F", false, "1 F", notHex}},
        {16, 255, false, {"", false, "", range}},
        {0, 255, false, {"", true, "", ""}},
        {0, 65535, false, {"12345", true, "12345", ""}},
        {0xFF00,
         0xFFFF,
         false,
         {"FEFF", false, "FEFF", "Your input for Port must be from 65280 to 65535."}},
        {0xFF00, 0xFFFF, false, {"ff00", true, "ff00", ""}},
    };
    for (const Case& c : cases) {
        TInputHexWord line(kLineBounds, 8, c.allCaps);
        line.Low = c.low;
        line.High = c.high;
        line.FieldName = "Port";
        ExpectValid(line, c.valid);
    }
}

// SetData writes four capital digits even though the line is built without capitals.
TEST(InputHexWord, ExchangesTheValueAsFourDigits) {
    TInputHexWord line(kLineBounds, 4, false);
    const std::pair<std::uint16_t, const char*> cases[] = {
        {0, "0000"}, {10, "000A"}, {175, "00AF"}, {0xFFFF, "FFFF"}};
    for (const auto& [value, text] : cases) {
        // The record holds the low byte first: 175 is AF 00.
        const std::uint8_t rec[2] = {static_cast<std::uint8_t>(value & 0xFF),
                                     static_cast<std::uint8_t>(value >> 8)};
        line.SetData(rec);
        EXPECT_EQ(line.Data, text);
        std::uint8_t out[2] = {};
        line.GetData(out);
        EXPECT_EQ(out[0] | (out[1] << 8), value) << text;
    }
    // Five digits are more than the line's 4, so the limit is raised before the text is put in.
    line.MaxLen = 8;
    line.Data = "12345";
    std::uint8_t out[2] = {};
    line.GetData(out);
    // Only the low 16 bits reach the record, so the leading 1 of 12345 is lost.
    EXPECT_EQ(out[0] | (out[1] << 8), 0x2345);
    line.Data = "xyz";
    // The buffer still holds 45 23 from the call before, so a 0 here proves that a text that is
    // not hex overwrites both bytes.
    line.GetData(out);
    EXPECT_EQ(out[0] | (out[1] << 8), 0);
    EXPECT_EQ(line.DataSize(), 2);
}

TEST(InputHexWord, ShortLineDropsOnlyLeadingZeros) {
    TInputHexWord line(kLineBounds, 2, false);
    // The value is 00AF; its two leading zeros can go, and the rest just fits the two places.
    const std::uint8_t small[2] = {0xAF, 0x00};
    line.SetData(small);
    EXPECT_EQ(line.Data, "AF");
    EXPECT_EQ(line.HexValue(), 0xAF);
    // The value is 1234, with no zero to drop. Cutting it to 12 or 34 would show a different
    // number.
    const std::uint8_t big[2] = {0x34, 0x12};
    line.SetData(big);
    EXPECT_EQ(line.Data, "##");  // does not fit: no other value shown
    // The filler is no hex digit, so it cannot pass as a value.
    EXPECT_FALSE(line.ValidHexStr());
}

TEST(InputDate, ValidChecksTheDateWithoutTrimming) {
    const std::string refused = "Date entered for Birthday is not valid.";
    // Slash and dash separate the parts, a dot does not. The year 00 is refused while 2000 passes,
    // so two digits are not read as a year after 1999. As 2/30/90 passes, the day is not held to
    // the length of its month, and 2/30/1899 is refused for its year.
    const ValidCase cases[] = {
        {"12/31/1990", true, "12/31/1990", ""},
        {"1-2-90", true, "1-2-90", ""},
        {"01/02/2000", true, "01/02/2000", ""},
        {"2/30/90", true, "2/30/90", ""},
        {"12/31/00", false, "12/31/00", refused},
        {"13/01/90", false, "13/01/90", refused},
        {"00/10/90", false, "00/10/90", refused},
        {"2/30/1899", false, "2/30/1899", refused},
        {"1/2/9", false, "1/2/9", refused},
        {"12.31.90", false, "12.31.90", refused},
        {"12/31/90xx", false, "12/31/90xx", refused},
        {"1/2/90/555", true, "1/2/90/555", ""},
        {"12/31/1990xx", true, "12/31/1990xx", ""},
        {" 1 / 2 / 90 ", true, " 1 / 2 / 90 ", ""},  // stays as typed
        {"  /  /  ", true, "", ""},                  // no date: emptied
        {"", true, "", ""},
        {"     ", true, "     ", ""},
        {"257/1/90", false, "257/1/90", refused},
        {"1/288/90", false, "1/288/90", refused},
        {"ab/cd/ef", false, "ab/cd/ef", refused},  // no capitals: never packed
    };
    for (const ValidCase& c : cases) {
        TInputDate line(kLineBounds, 30, true);
        line.FName = "Birthday";
        ExpectValid(line, c);
    }
}

TEST(InputName30, ValidChecksAndReordersTheName) {
    struct Case {
        bool allCaps;
        ValidCase valid;
    };
    // The last word moves to the front with a comma; a single word, or a name that has its comma,
    // stays as it is. Blanks at the ends go even when the name is refused. In the last row 23
    // letters, a blank and 6 letters fill the 30 places; the comma makes 31, so the final w is
    // cut.
    const Case cases[] = {
        {false, {"john smith", true, "smith, john", ""}},
        {true, {"john smith", true, "SMITH, JOHN", ""}},
        {false, {"  Mary Ann Lee ", true, "Lee, Mary Ann", ""}},
        {false, {"O'Brien", true, "O'Brien", ""}},
        {false, {"Smith, John", true, "Smith, John", ""}},
        {false, {"Cher", true, "Cher", ""}},
        {false, {"", true, "", ""}},
        {false, {"1John", false, "1John", "A name field must begin with a letter"}},
        {false, {" 1John ", false, "1John", "A name field must begin with a letter"}},
        {false, {"John Q. Public", false, "John Q. Public", "Invalid character in a name field"}},
        {false, {"Jo%dhn", false, "Jo%dhn", "Invalid character in a name field"}},
        {false, {"Abcdefghijklmnopqrstuvw Xyzabc", true, "Xyzabc, Abcdefghijklmnopqrstuv", ""}},
    };
    for (const Case& c : cases) {
        TInputName30 line(kLineBounds, 30, c.allCaps);
        ExpectValid(line, c.valid);
    }
}

// Valid may run again when a dialog stays open after a refusal, so a reordered name must not be
// turned round once more.
TEST(InputName30, SecondValidChangesNothing) {
    TInputName30 line(kLineBounds, 30, false);
    ExpectValid(line, {"Mary Ann Lee", true, "Lee, Mary Ann", ""});
    // The recorder inside ExpectValid ended with that call, so the direct call needs its own.
    ScopedMessageBoxRecorder boxes;
    EXPECT_TRUE(line.Valid(cmOK));
    EXPECT_EQ(line.Data, "Lee, Mary Ann");
}

TEST(InputName30, ReorderedNameNeverOutgrowsAShortLine) {
    TInputName30 line(kLineBounds, 10, false);
    ExpectValid(line, {"Ann Lee", true, "Lee, Ann", ""});
    // "Leeson, Ann" takes 11 characters, one more than the line holds, so the last n is dropped.
    ExpectValid(line, {"Ann Leeson", true, "Leeson, An", ""});
}

TEST(InputPhone, ValidPutsInDashesAndNeverRefuses) {
    // The first dash needs a fourth character, so 12 stays bare and 1234 becomes 123-4. Seven
    // digits get one dash; an eighth brings a second after the sixth, as in 555-123-45.
    const ValidCase cases[] = {
        {"(800)5551212", true, "800-555-1212", ""},
        {"800 555 1212", true, "800-555-1212", ""},
        {"5551212", true, "555-1212", ""},
        {"555-1212", true, "555-1212", ""},
        {"12", true, "12", ""},
        {"1234", true, "123-4", ""},
        {"  1234  ", true, "123-4", ""},
        {"", true, "", ""},
        {"555 12345", true, "555-123-45", ""},
        {"555-123 4567", true, "555-123-4567", ""},  // a blank as 8th character becomes the dash
        {"call me", true, "cal-l me", ""},           // letters pass
    };
    for (const ValidCase& c : cases) {
        TInputPhone line(kLineBounds, 12, false);
        ExpectValid(line, c);
    }
    // A longer line holds the 14 characters; only the first 12 are formatted.
    TInputPhone wide(kLineBounds, 20, false);
    // The first 12 are "(800) 555-12", so the final 12 of the number is lost although the line has
    // room for 20.
    ExpectValid(wide, {"(800) 555-1212", true, "800-555-12", ""});
}

TEST(InputPhone, FormattedNumberNeverOutgrowsAShortLine) {
    TInputPhone line(kLineBounds, 6, false);
    // Five digits and the dash fill the line exactly; in the next case a sixth digit no longer
    // fits and is cut.
    ExpectValid(line, {"55512", true, "555-12", ""});
    ExpectValid(line, {"555123", true, "555-12", ""});
}

}  // namespace

}  // namespace kalviron
