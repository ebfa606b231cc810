// SPDX-License-Identifier: MIT
// Graphemes and widths of UTF-8 text: one table of texts, each split into its graphemes with the
// columns each takes, read forwards and backwards.
#include "kalviron/base/unicode_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace kalviron {

namespace {

struct Piece {
    std::string_view bytes;
    int width;
};

struct Case {
    const char* name;
    std::vector<Piece> pieces;
};

const std::vector<Case> kCases = {
    {"ascii", {{"a", 1}, {"b", 1}, {" ", 1}}},
    {"latin with a precomposed letter", {{"\xC3\xA9", 1}, {"t", 1}}},                   // é
    {"CJK ideographs are wide", {{"\xE6\x97\xA5", 2}, {"\xE6\x9C\xAC", 2}, {"x", 1}}},  // 日本
    {"fullwidth forms are wide", {{"\xEF\xBC\xA1", 2}}},                                // Ａ
    {"a combining mark stays with its base", {{"e\xCC\x81", 1}, {"x", 1}}},  // e + U+0301
    {"two combining marks", {{"a\xCC\x81\xCC\xA3", 1}}},
    {"a combining mark on a wide base", {{"\xE6\x97\xA5\xCC\x81", 2}}},
    {"a combining mark with no base", {{"\xCC\x81", 0}, {"a", 1}}},
    {"emoji presentation is wide", {{"\xF0\x9F\x98\x80", 2}}},  // U+1F600
    {"a skin tone stays with its emoji", {{"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 2}}},
    // man, ZWJ, woman, ZWJ, girl: one family.
    {"a zero-width joiner sequence is one grapheme",
     {{"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", 2}, {"!", 1}}},
    {"a text symbol asking for emoji presentation", {{"\xE2\x9D\xA4\xEF\xB8\x8F", 2}}},  // ❤ FE0F
    {"a text symbol without it", {{"\xE2\x9D\xA4", 1}}},
    {"a flag is two regional indicators",
     {{"\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5", 2}, {"\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", 2}}},
    {"CR LF is one grapheme", {{"\r\n", 0}, {"a", 1}}},
    {"a control character takes no column", {{"\t", 0}, {"\x03", 0}}},
    {"box lines are narrow", {{"\xE2\x94\x80", 1}, {"\xE2\x95\x94", 1}}},
    // Malformed bytes: each a grapheme of one byte and one column.
    {"a stray continuation byte", {{"\x80", 1}, {"a", 1}}},
    {"a sequence cut short by ASCII", {{"\xE6", 1}, {"\x97", 1}, {"a", 1}}},
    {"a sequence cut short by the end", {{"a", 1}, {"\xE6", 1}, {"\x97", 1}}},
    {"an overlong form", {{"\xC0", 1}, {"\x80", 1}}},
    {"a surrogate", {{"\xED", 1}, {"\xA0", 1}, {"\x80", 1}}},
    {"beyond U+10FFFF", {{"\xF4", 1}, {"\x90", 1}, {"\x80", 1}, {"\x80", 1}}},
    {"a malformed byte takes no combining mark", {{"\xFF", 1}, {"\xCC\x81", 0}}},
};

std::string Joined(const Case& c) {
    std::string text;
    for (const Piece& piece : c.pieces) text += piece.bytes;
    return text;
}

TEST(UnicodeText, NextGraphemeEndSplitsEachTextIntoItsGraphemes) {
    for (const Case& c : kCases) {
        const std::string text = Joined(c);
        std::size_t pos = 0;
        for (const Piece& piece : c.pieces) {
            EXPECT_EQ(NextGraphemeEnd(text, pos), pos + piece.bytes.size())
                << c.name << " at " << pos;
            pos += piece.bytes.size();
        }
        EXPECT_EQ(NextGraphemeEnd(text, text.size()), text.size()) << c.name;
        EXPECT_EQ(NextGraphemeEnd(text, text.size() + 5), text.size()) << c.name;
    }
}

TEST(UnicodeText, PrevGraphemeBeginWalksTheSameGraphemesBack) {
    for (const Case& c : kCases) {
        const std::string text = Joined(c);
        std::size_t pos = text.size();
        for (auto piece = c.pieces.rbegin(); piece != c.pieces.rend(); ++piece) {
            EXPECT_EQ(PrevGraphemeBegin(text, pos), pos - piece->bytes.size())
                << c.name << " at " << pos;
            pos -= piece->bytes.size();
        }
        EXPECT_EQ(PrevGraphemeBegin(text, 0), 0U) << c.name;
        EXPECT_EQ(PrevGraphemeBegin(text, text.size() + 5), PrevGraphemeBegin(text, text.size()))
            << c.name;
    }
}

// Runs of every case after every other, repeated so that a step back starts far from the run's
// beginning: stepping back must stop exactly where the forward split does, whatever comes before.
TEST(UnicodeText, PrevGraphemeBeginAgreesWithTheForwardSplitInLongMixedRuns) {
    for (const Case& first : kCases) {
        for (const Case& second : kCases) {
            std::string text;
            for (int i = 0; i < 3; ++i) text += Joined(first) + Joined(second);
            std::vector<std::size_t> begins;
            for (std::size_t pos = 0; pos < text.size(); pos = NextGraphemeEnd(text, pos))
                begins.push_back(pos);
            std::size_t pos = text.size();
            for (auto begin = begins.rbegin(); begin != begins.rend(); ++begin) {
                ASSERT_EQ(PrevGraphemeBegin(text, pos), *begin)
                    << first.name << " then " << second.name << " at " << pos;
                pos = *begin;
            }
        }
    }
}

TEST(UnicodeText, EachGraphemeHasItsWidthAndATextTheirSum) {
    for (const Case& c : kCases) {
        int sum = 0;
        for (const Piece& piece : c.pieces) {
            EXPECT_EQ(GraphemeWidth(piece.bytes), piece.width) << c.name << ": " << piece.bytes;
            sum += piece.width;
        }
        EXPECT_EQ(TextWidth(Joined(c)), sum) << c.name;
    }
    EXPECT_EQ(GraphemeWidth(""), 0);
    EXPECT_EQ(TextWidth(""), 0);
}

// A flag read backwards from its middle: the pairing of regional indicators depends on all
// that comes before, which a scan from the nearest safe point gets right.
TEST(UnicodeText, PrevGraphemeBeginPairsRegionalIndicatorsFromTheStart) {
    const std::string flags = "a\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5\xF0\x9F\x87\xAB";  // a, JP, F
    EXPECT_EQ(PrevGraphemeBegin(flags, flags.size()), 9U);
    EXPECT_EQ(PrevGraphemeBegin(flags, 9), 1U);
}

TEST(UnicodeText, FitColumnsCutsNoGrapheme) {
    const std::string text =
        "a\xE6\x97\xA5"
        "e\xCC\x81";  // a 日 é(decomposed): 1 + 2 + 1 columns
    struct {
        int columns;
        std::size_t bytes;
    } const cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 1}, {3, 4}, {4, 7}, {9, 7}};
    for (const auto& c : cases) EXPECT_EQ(FitColumns(text, c.columns), c.bytes) << c.columns;
}

TEST(UnicodeText, FirstCodePointIsTheBaseOrTheReplacementCharacter) {
    EXPECT_EQ(FirstCodePoint("e\xCC\x81"), U'e');
    EXPECT_EQ(FirstCodePoint("\xE6\x97\xA5"), U'\u65E5');
    EXPECT_EQ(FirstCodePoint("\x80"), U'\uFFFD');
    EXPECT_EQ(FirstCodePoint(""), U'\uFFFD');
}

}  // namespace

}  // namespace kalviron
