// SPDX-License-Identifier: MIT
#include "kalviron/framework/views/record_data.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "kalviron/base/counted_string.h"
#include "kalviron/framework/controls/s_item.h"
#include "kalviron/framework/controls/t_check_boxes.h"
#include "kalviron/framework/controls/t_input_line.h"
#include "kalviron/framework/controls/t_text_list_box.h"
#include "kalviron/framework/views/t_dialog.h"

namespace kalviron {

namespace {

// The data of the dialog below, end to end: 11 + 2 + 2 bytes (fields are compared by value:
// a packed field cannot be bound to a reference).
#pragma pack(push, 1)
struct FormRecord {
    String10 Name;
    std::uint16_t City = 0;
    std::uint16_t Options = 0;
};
#pragma pack(pop)

// The same fields as the compiler lays them out: a padding byte after the name.
struct PaddedRecord {
    String10 Name;
    std::uint16_t City = 0;
    std::uint16_t Options = 0;
};
static_assert(sizeof(PaddedRecord) == sizeof(FormRecord) + 1);

// One field short, with bytes after it that the dialog must not touch.
#pragma pack(push, 1)
struct ShortRecord {
    String10 Name;
    std::uint16_t City = 0;
};
struct Guarded {
    ShortRecord record;
    std::array<std::uint8_t, 4> after{0xA5, 0xA5, 0xA5, 0xA5};
};
#pragma pack(pop)

std::unique_ptr<TDialog> MakeForm() {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 40, 10), "Form");
    d->Insert(std::make_unique<TInputLine>(TRect(2, 2, 20, 3), 10));
    d->Insert(std::make_unique<TTextListBox>(TRect(2, 4, 20, 7), nullptr,
                                             std::vector<std::string>{"Riga", "Tartu", "Vilnius"}));
    d->Insert(std::make_unique<TCheckBoxes>(TRect(22, 2, 38, 4), NewSItem("~A~", NewSItem("~B~"))));
    return d;
}

TEST(RecordData, AMatchingRecordGoesInAndComesBackWhole) {
    auto form = MakeForm();
    ASSERT_EQ(form->DataSize(), sizeof(FormRecord));
    FormRecord in;
    in.Name = "Mari";
    in.City = 2;
    in.Options = 1;
    ASSERT_TRUE(SetRecord(*form, in));
    FormRecord out;
    ASSERT_TRUE(GetRecord(*form, out));
    EXPECT_EQ(out.Name.view(), "Mari");
    EXPECT_EQ(int{out.City}, 2);
    EXPECT_EQ(int{out.Options}, 1);
    // A single control takes a record of its own size as well.
    std::uint16_t city = 1;
    auto* list =
        form->FirstThat([](TView* v) { return dynamic_cast<TTextListBox*>(v) != nullptr; });
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(SetRecord(*list, city));
    ASSERT_TRUE(GetRecord(*form, out));
    EXPECT_EQ(int{out.City}, 1);
}

TEST(RecordData, ARecordOfAnotherSizeIsRefusedAndNothingIsCopied) {
    auto form = MakeForm();
    FormRecord known;
    known.Name = "Jaan";
    known.City = 1;
    ASSERT_TRUE(SetRecord(*form, known));

    Guarded guarded;
    guarded.record.Name = "short";
    guarded.record.City = 2;
    EXPECT_FALSE(GetRecord(*form, guarded.record));
    EXPECT_EQ(guarded.record.Name.view(), "short");
    EXPECT_EQ(guarded.after, (std::array<std::uint8_t, 4>{0xA5, 0xA5, 0xA5, 0xA5}));
    EXPECT_FALSE(SetRecord(*form, guarded.record));

    PaddedRecord padded;
    padded.Name = "padded";
    padded.City = 2;
    EXPECT_FALSE(SetRecord(*form, padded));
    EXPECT_FALSE(GetRecord(*form, padded));
    EXPECT_EQ(padded.Name.view(), "padded");

    // The dialog kept what it had.
    FormRecord out;
    ASSERT_TRUE(GetRecord(*form, out));
    EXPECT_EQ(out.Name.view(), "Jaan");
    EXPECT_EQ(int{out.City}, 1);
}

}  // namespace

}  // namespace kalviron
