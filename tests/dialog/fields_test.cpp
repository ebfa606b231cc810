// SPDX-License-Identifier: MIT
// The dialog's own controls taken one at a time: the start-address field's text and checks, the
// list box that never disposes its list, the group box's frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "kalviron/dialog/hex_tables.h"
#include "kalviron/dialog/t_group_box.h"
#include "kalviron/dialog/t_nc_start_line.h"
#include "kalviron/dialog/t_size_collection.h"
#include "kalviron/dialog/t_size_list_box.h"
#include "kalviron/framework/controls/message_box.h"
#include "support/scoped_message_box_recorder.h"

namespace kalviron {

namespace {

// Takes three controls of the configuration dialog out of it and drives each by direct calls, with
// no dialog running. The start-address tests share one fixture, which fills the hex tables and
// then passes 16-bit values through the field's GetData and SetData, or sets its text directly and
// asks Valid. The list box test follows which list is held, with both lists owned by the test, and
// the group box test looks at the fields a new box starts with.
class StartLineTest : public ::testing::Test {
  protected:
    StartLineTest() { FillHexTables(); }

    std::uint16_t Get() {
        // Starts with bits above the twelve a field can hold, so a GetData that wrote nothing
        // would match no expected value.
        std::uint16_t v = 0xEEEE;
        line.GetData(&v);
        return v;
    }
    void Set(std::uint16_t v) { line.SetData(&v); }

    TNCStartLine line{TRect(20, 3, 28, 4)};
};

TEST_F(StartLineTest, IsASixCharacterCapitalisingLineOfTwoBytes) {
    EXPECT_EQ(line.MaxLen, 6);
    EXPECT_TRUE(line.AllCaps);
    // Must equal the size of the variable that Get and Set pass by address.
    EXPECT_EQ(line.DataSize(), 2);
}

TEST_F(StartLineTest, SetDataShowsThreeDigitsAndThreeZeros) {
    const std::pair<std::uint16_t, const char*> cases[] = {
        {0x000, "000000"}, {0x123, "123000"},  {0x0A0, "0A0000"},
        {0xABC, "ABC000"}, {0xF123, "123000"}, {0xFFF, "FFF000"},
    };
    for (const auto& [value, text] : cases) {
        Set(value);
        EXPECT_EQ(line.Data, text) << value;
        EXPECT_EQ(Get(), value & 0xFFF) << value;
    }
}

TEST_F(StartLineTest, SetDataLeavesCursorAndSelectionAlone) {
    // Gives the cursor and selection values that a reset would visibly change.
    line.Data = "12";
    line.CurPos = 1;
    line.SelStart = 0;
    line.SelEnd = 1;
    Set(0x456);
    EXPECT_EQ(line.Data, "456000");
    EXPECT_EQ(line.CurPos, 1);
    EXPECT_EQ(line.SelStart, 0);
    EXPECT_EQ(line.SelEnd, 1);
}

TEST_F(StartLineTest, GetDataTakesAddressBits23To12) {
    // The text is read as a hex number and its low twelve bits are cut off, not rounded: "1000"
    // gives 1, "FFFFFF" gives 0xFFF and "FFF" gives 0.
    const std::pair<const char*, std::uint16_t> cases[] = {
        {"123000", 0x123}, {"1000", 0x001},   {"FFF000", 0xFFF}, {"", 0x000},
        {"abc000", 0xABC}, {"FFFFFF", 0xFFF}, {"FFF", 0x000},    {"0A0000", 0x0A0},
    };
    for (const auto& [text, value] : cases) {
        line.Data = text;
        EXPECT_EQ(Get(), value) << text;
    }
}

TEST_F(StartLineTest, ValidNormalisesThenRefusesWithOneMessage) {
    struct Case {
        const char* typed;
        bool valid;
        const char* message;  // nullptr: none
        const char* after;    // the text left in the field
    };
    // Outer spaces go and letters are capitalised before the checks, and the changed text stays
    // even when refused, as "00000G" shows. An inner space is kept and fails the hex test.
    // "000800" is 2048, not a multiple of 4096.
    const Case cases[] = {
        {"abc000", true, nullptr, "ABC000"},
        {" 1000 ", true, nullptr, "1000"},
        {"", true, nullptr, ""},
        {"  ", true, nullptr, ""},
        {"FFF000", true, nullptr, "FFF000"},
        {"1 000", false, kInvalidHexMessage, "1 000"},
        {"G00000", false, kInvalidHexMessage, "G00000"},
        {"00000g", false, kInvalidHexMessage, "00000G"},
        {"12345", false, kNot4KMessage, "12345"},
        {"000800", false, kNot4KMessage, "000800"},
        {"G00001", false, kInvalidHexMessage, "G00001"},  // the digit test comes first
    };
    for (const Case& c : cases) {
        ScopedMessageBoxRecorder boxes;
        line.Data = c.typed;
        EXPECT_EQ(line.Valid(cmValid), c.valid) << c.typed;
        EXPECT_EQ(line.Data, c.after) << c.typed;
        if (c.message == nullptr) {
            EXPECT_EQ(boxes.Count(), 0u) << c.typed;
        } else {
            // Stops the test here on a wrong count, since the next lines read the first call.
            ASSERT_EQ(boxes.Count(), 1u) << c.typed;
            EXPECT_EQ(boxes.Calls()[0].Text, c.message);
            EXPECT_EQ(boxes.Calls()[0].Flags, mfError | mfOKButton);
        }
    }
}

TEST_F(StartLineTest, ValidIgnoresTheCommand) {
    for (std::uint16_t command : {cmValid, cmOK, cmCancel, cmQuit}) {
        ScopedMessageBoxRecorder boxes;
        line.Data = "12345";
        EXPECT_FALSE(line.Valid(command)) << command;
        EXPECT_EQ(boxes.Count(), 1u) << command;
    }
}

TEST(SpecialListBox, NullListChangesNothingAndOldListIsNeverDisposed) {
    // Two lists that the test owns: the sanitized build catches any disposal of either.
    const std::unique_ptr<TSizeCollection> first = NewSizeCollection();
    const std::unique_ptr<TSizeCollection> second = NewSizeCollection();
    {
        // The box lives in an inner block, so it is destroyed before the counts of both lists are
        // read below.
        TSpecialListBox list(TRect(31, 2, 45, 5), 1, nullptr);
        list.NewList(first.get());
        // A focus other than 0 lets the test tell a kept position from a reset one.
        list.FocusItem(5);
        list.NewList(nullptr);
        EXPECT_EQ(list.List(), first.get());
        EXPECT_EQ(list.Range, 16);
        EXPECT_EQ(list.Focused, 5);

        list.NewList(second.get());
        EXPECT_EQ(list.List(), second.get());
        EXPECT_EQ(list.Focused, 0);
        // Loading the same list again, as every SetData of the dialog does.
        list.NewList(second.get());
        EXPECT_EQ(list.List(), second.get());
    }
    EXPECT_EQ(first->Count(), 16);
    EXPECT_EQ(second->Count(), 16);
}

TEST(GroupBox, OnlyDrawsAndOwnsItsTitle) {
    TGroupBox box(TRect(49, 2, 61, 8), "CPU");
    EXPECT_EQ(box.Options, ofBuffered);
    EXPECT_EQ(box.HelpCtx, hcNoContext);
    EXPECT_EQ(box.DataSize(), 0);
    ASSERT_NE(box.Title, nullptr);
    EXPECT_EQ(*box.Title, "CPU");
    // An empty title is kept as a null pointer, so code that reads Title must test it first.
    TGroupBox empty(TRect(0, 0, 5, 3), "");
    EXPECT_EQ(empty.Title, nullptr);
}

}  // namespace

}  // namespace kalviron
