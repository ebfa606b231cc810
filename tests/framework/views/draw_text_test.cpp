// SPDX-License-Identifier: MIT
// UTF-8 text into a draw buffer: columns, not bytes or code points, and never half a grapheme.
#include <gtest/gtest.h>

#include <string>

#include "kalviron/framework/views/t_draw_buffer.h"

namespace kalviron {

namespace {

constexpr const char* kJapanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";  // 日本語
constexpr const char* kDecomposed = "e\xCC\x81";                           // e + U+0301

TEST(DrawTextTest, MoveTextWritesColumnsAndLeavesOutWhatDoesNotFitWhole) {
    struct Case {
        const char* name;
        std::string text;
        int indent;
        int maxColumns;
        int written;
    } const cases[] = {
        {"ascii", "abc", 0, TDrawBuffer::MaxWidth, 3},
        {"wide characters take two columns each", kJapanese, 0, TDrawBuffer::MaxWidth, 6},
        {"a combining mark takes none", kDecomposed, 0, TDrawBuffer::MaxWidth, 1},
        {"a wide character that would pass the limit is left out", kJapanese, 0, 5, 4},
        {"a limit of nothing", "abc", 0, 0, 0},
        {"a wide character at the buffer's end is left out", kJapanese, TDrawBuffer::MaxWidth - 3,
         TDrawBuffer::MaxWidth, 2},
        {"columns before the buffer are not written", "abc", -2, TDrawBuffer::MaxWidth, 1},
        {"malformed bytes take a column each", "a\xE6\x97", 0, TDrawBuffer::MaxWidth, 3},
    };
    for (const Case& c : cases) {
        TDrawBuffer b;
        EXPECT_EQ(b.MoveText(c.indent, c.text, 0x1E, c.maxColumns), c.written) << c.name;
    }
}

TEST(DrawTextTest, MoveCTextTogglesAttributesAndCountsNoTilde) {
    TDrawBuffer b;
    b.MoveChar(0, '.', 0x07, 10);
    const std::string text = std::string("~") + kJapanese + "~x";
    EXPECT_EQ(b.MoveCText(1, text, 0x7470), 7);
    EXPECT_EQ(b[0].Attr, 0x07);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(b[i].Attr, 0x74) << i;
    EXPECT_EQ(b[7].Attr, 0x70);
    EXPECT_EQ(b[8].Attr, 0x07);
    EXPECT_EQ(TDrawBuffer::CTextWidth(text), 7);
    EXPECT_EQ(TDrawBuffer::TextWidth(kJapanese), 6);
    EXPECT_EQ(TDrawBuffer::CTextWidth("~F1~ Help"), TDrawBuffer::CStrLen("~F1~ Help"));
}

}  // namespace

}  // namespace kalviron
