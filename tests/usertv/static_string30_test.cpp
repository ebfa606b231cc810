// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "kalviron/base/counted_string.h"
#include "kalviron/usertv/t_static_string30.h"

namespace kalviron {

namespace {

// Checks a static text whose data record is a counted string: a length byte and room for 30
// characters, 31 bytes in all. SetData gives the view its own text from a record, and GetData
// writes the text back, cut to 30 characters. An empty record leaves a null Text, which GetData
// writes as length 0.
const TRect kBounds{0, 0, 30, 1};

// One byte more than the 31 of the record, all set to a marker, so that a write past the end can
// be seen.
std::array<std::uint8_t, 32> FilledRecord() {
    std::array<std::uint8_t, 32> rec;
    rec.fill(0xEE);
    return rec;
}

TEST(StaticString30, GetDataWritesTheLengthAndAtMost30Characters) {
    struct Case {
        std::string text;
        std::string written;
    };
    const Case cases[] = {
        {"ABC", "ABC"},
        {std::string(40, 'x') + "y", std::string(30, 'x')},
        {std::string(30, 'z'), std::string(30, 'z')},
        {"", ""},
    };
    for (const Case& c : cases) {
        TStaticString30 view(kBounds, c.text);
        EXPECT_EQ(view.DataSize(), 31);
        auto rec = FilledRecord();
        view.GetData(rec.data());
        // The length byte counts what was written, not what the view holds: the text of 41
        // characters gives 30.
        EXPECT_EQ(rec[0], c.written.size()) << c.text;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec.data() + 1), c.written.size()),
                  c.written);
        // Bytes after the written length are left as they were, and nothing beyond the 31.
        for (std::size_t i = 1 + c.written.size(); i < rec.size(); ++i) {
            EXPECT_EQ(rec[i], 0xEE) << "byte " << i;
        }
    }
}

TEST(StaticString30, SetDataHoldsANewCopyOrNoTextAtAll) {
    TStaticString30 view(kBounds, "old");
    const String30 abc("abc");
    view.SetData(&abc);
    ASSERT_NE(view.Text, nullptr);
    EXPECT_EQ(*view.Text, "abc");

    const String30 empty;
    view.SetData(&empty);
    EXPECT_EQ(view.Text, nullptr);
    auto rec = FilledRecord();
    view.GetData(rec.data());
    EXPECT_EQ(rec[0], 0);
}

// A record's String30 made from a UTF-8 literal gives the view the same text as the literal: it
// shows as written, and comes back equal to the literal.
TEST(StaticString30, ARecordMadeFromUtf8ShowsAsWritten) {
    const TStaticString30 fromText(kBounds, "Größe: 20 µs");
    TStaticString30 view(kBounds, "");
    // The text has 12 characters and 15 bytes in UTF-8, well below 30, so no cut can play a part
    // in the comparison.
    const String30 rec("Größe: 20 µs");
    view.SetData(&rec);
    ASSERT_NE(view.Text, nullptr);
    ASSERT_NE(fromText.Text, nullptr);
    EXPECT_EQ(*view.Text, *fromText.Text);
    EXPECT_EQ(*view.Text, "Größe: 20 µs");
    String30 back;
    view.GetData(&back);
    EXPECT_TRUE(back == "Größe: 20 µs");
}

TEST(StaticString30, DamagedLengthByteReadsAtMost30) {
    TStaticString30 view(kBounds, "");
    String30 damaged(std::string(30, 'q'));
    // Set after construction, which stored the true length 30. Following 250 would read 220 bytes
    // past the characters.
    damaged.len = 250;
    view.SetData(&damaged);
    ASSERT_NE(view.Text, nullptr);
    EXPECT_EQ(*view.Text, std::string(30, 'q'));
}

}  // namespace

}  // namespace kalviron
