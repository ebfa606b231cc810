// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "kalviron/usertv/t_input_character.h"
#include "kalviron/usertv/t_input_line_pack.h"
#include "kalviron/usertv/t_input_line_uc.h"
#include "support/ascii_case_cases.h"
#include "support/scoped_message_box_recorder.h"
#include "usertv/line_cases.h"

namespace kalviron {

namespace {

// Checks three lines built on the input line: one trims and may capitalise, one only capitalises,
// and one holds a single character out of a set. A ValidCase lists the text before validation, the
// expected answer, the text left behind and the expected message, and ExpectValid runs it against
// a line. The other tests call SetData, GetData and Valid directly and then read Data, with a
// message box recorder in scope where a refusal is expected. The character tests share a fixture
// whose set and message are filled in beforehand, so each test changes only what it is about.
TEST(InputLinePack, ValidTrimsAndCapitalisesButNeverRefuses) {
    struct Case {
        bool allCaps;
        ValidCase valid;
    };
    const Case cases[] = {
        {true, {"  ab c  ", true, "AB C", ""}}, {false, {"  ab c  ", true, "ab c", ""}},
        {true, {"      ", true, "", ""}},       {true, {"", true, "", ""}},
        {false, {"\tab", true, "\tab", ""}},    {true, {"x\x84y", true, "X\x84Y", ""}},
    };
    for (const Case& c : cases) {
        TInputLinePack line(kLineBounds, 20, c.allCaps);
        ExpectValid(line, c.valid);
    }
}

TEST(InputLinePack, ConstructorSetsMaxLenAndAllCaps) {
    TInputLinePack line(kLineBounds, 6, true);
    EXPECT_EQ(line.MaxLen, 6);
    EXPECT_TRUE(line.AllCaps);
    // One length byte plus MaxLen characters, 1 + 6 = 7; capitalising does not change the size of
    // the record.
    EXPECT_EQ(line.DataSize(), 7);  // the input line's own exchange
}

TEST(InputLineUC, ValidCapitalisesInPlaceWithoutTrimming) {
    const ValidCase cases[] = {
        {"a1b\x84", true, "A1B\x84", ""},
        {" ab ", true, " AB ", ""},
        {"", true, "", ""},
    };
    for (const ValidCase& c : cases) {
        // A new line for each case, so no text or cursor state carries over from the one before.
        TInputLineUC line(kLineBounds, 20);
        ExpectValid(line, c);
    }
}

TEST(InputLineUC, SetDataGivesCapitalsAndNeverOverflows) {
    TInputLineUC line(kLineBounds, 5);
    // The first byte is the length, 3, and the text follows; the two zeros only fill the record up
    // to MaxLen + 1 = 6 bytes and must not show up in Data.
    std::uint8_t rec[6] = {3, 'a', 'b', 'c', 0, 0};
    line.SetData(rec);
    EXPECT_EQ(line.Data, "ABC");
    EXPECT_EQ(line.SelEnd, 3);  // the input line's SetData selects the whole text

    // A damaged record: a length byte beyond MaxLen is cut to MaxLen.
    std::uint8_t damaged[6] = {200, 'v', 'w', 'x', 'y', 'z'};
    // Only bytes 1 to 5 are taken, which is all the array has; believing the length of 200 would
    // read far past its end.
    line.SetData(damaged);
    EXPECT_EQ(line.Data, "VWXYZ");
}

// The set holds capitals only, so a lower-case letter can pass solely by way of MakeCap. Each test
// gets a fixture of its own, so changes to the message or to MakeCap do not leak into the next.
class InputCharacterTest : public ::testing::Test {
  protected:
    InputCharacterTest() : line(kLineBounds, 1) {
        line.ValidChars = CharSet{'A', 'B'};
        line.ErrMsg = "Enter A or B";
    }
    TInputCharacter line;
};

TEST_F(InputCharacterTest, StartsEmpty) {
    // A separate line, because the fixture's own already has its set and message.
    TInputCharacter fresh(kLineBounds, 1);
    EXPECT_EQ(fresh.ValidChars, CharSet{});
    EXPECT_TRUE(fresh.ErrMsg.empty());
    EXPECT_FALSE(fresh.MakeCap);
    EXPECT_EQ(fresh.DataSize(), 1);
}

TEST_F(InputCharacterTest, ValidAcceptsOneCharacterOfTheSet) {
    struct Case {
        bool makeCap;
        ValidCase valid;
    };
    // Capitalising comes before the test against the set: "a" becomes "A" and passes. "ab" ends as
    // "Ab", so only the first character is folded, and it is refused for its length although "A"
    // is in the set.
    const Case cases[] = {
        {true, {"a", true, "A", ""}},
        {true, {"B", true, "B", ""}},
        {true, {"c", false, "C", "Enter A or B"}},  // the capital stays
        {true, {"ab", false, "Ab", "Enter A or B"}},
        {true, {"", false, "", "Enter A or B"}},
        {false, {"a", false, "a", "Enter A or B"}},
        {false, {"A", true, "A", ""}},
        {true, {" ", false, " ", "Enter A or B"}},  // never trimmed
    };
    for (const Case& c : cases) {
        line.MakeCap = c.makeCap;
        ExpectValid(line, c.valid);
    }
}

TEST_F(InputCharacterTest, MakeCapFoldsEachCharacterAsEveryNameIsFolded) {
    line.MakeCap = true;
    ScopedMessageBoxRecorder boxes;  // most characters are not in the set
    for (const auto& c : ascii_case_cases::kCases) {
        for (std::size_t i = 0; i < c.text.size(); ++i) {
            line.Data = std::string(1, c.text[i]);
            // The answer is ignored on purpose: the folded character stays in Data whether or not
            // the set accepts it.
            line.Valid(cmValid);
            EXPECT_EQ(line.Data, std::string(1, c.upper[i])) << c.text << " at " << i;
        }
    }
}

TEST_F(InputCharacterTest, EmptyMessageStillShowsABox) {
    line.ErrMsg = "";
    ScopedMessageBoxRecorder boxes;
    line.Data = "x";
    EXPECT_FALSE(line.Valid(cmValid));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, "");
}

TEST_F(InputCharacterTest, MessageIsShownAsItIs) {
    // No parameters go with the message, so nothing in it is replaced.
    line.ErrMsg = "100%d sure";
    ScopedMessageBoxRecorder boxes;
    line.Data = "x";
    EXPECT_FALSE(line.Valid(cmValid));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, "100%d sure");
}

TEST_F(InputCharacterTest, ExchangesOneByteAnyCode) {
    for (int code : {0, int{'A'}, 200, 255}) {
        const auto byte = static_cast<std::uint8_t>(code);
        line.SetData(&byte);
        ASSERT_EQ(line.Data.size(), 1u) << code;
        EXPECT_EQ(static_cast<std::uint8_t>(line.Data[0]), byte);
        // 77 is none of the codes tried, so a GetData that wrote nothing would be noticed.
        std::uint8_t out = 77;
        line.GetData(&out);
        EXPECT_EQ(out, byte);
    }
}

TEST_F(InputCharacterTest, SetDataKeepsCursorAndSelection) {
    // Unlike the capitalising line, whose SetData selects the whole text, this one replaces "Q" by
    // "B" and leaves cursor and selection where they were.
    line.Data = "Q";
    line.CurPos = 1;
    line.SelStart = 0;
    line.SelEnd = 0;
    const std::uint8_t byte = 'B';
    line.SetData(&byte);
    EXPECT_EQ(line.CurPos, 1);
    EXPECT_EQ(line.SelStart, 0);
    EXPECT_EQ(line.SelEnd, 0);
}

TEST_F(InputCharacterTest, EmptyTextGivesZero) {
    line.Data.clear();
    std::uint8_t out = 77;
    // The byte is written even without a text. A line holding the character of code 0 gives the
    // same byte, so a record cannot tell the two apart.
    line.GetData(&out);
    EXPECT_EQ(out, 0);
}

TEST(InputCharacter, LineWithNoRoomStaysEmpty) {
    // With MaxLen 0 the byte is dropped instead of growing the text beyond its limit.
    TInputCharacter line(kLineBounds, 0);
    const std::uint8_t byte = 'A';
    line.SetData(&byte);
    EXPECT_EQ(line.Data, "");
}

}  // namespace

}  // namespace kalviron
