// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kalviron/framework/help/help_topic.h"
#include "kalviron/framework/streams/t_memory_stream.h"

namespace kalviron {

namespace {

// Checks how a help topic breaks its paragraphs into lines, where its cross-references land in
// those lines, which references it refuses, and that it survives a stream. A test adds paragraphs,
// then references given by paragraph index, offset and length in the paragraph's text, then sets a
// width and reads lines, positions and spans back. References may also come after a layout, which
// must then still show them. LinesOf copies the lines of the current layout so that they can be
// compared as a whole.
std::vector<std::string> LinesOf(const THelpTopic& topic) {
    std::vector<std::string> lines;
    for (int i = 0; i < topic.NumLines(); ++i) lines.emplace_back(topic.GetLine(i));
    return lines;
}

TEST(HelpTopicTest, WrapsAtBlanksAndCutsAWordWiderThanTheLine) {
    THelpTopic topic;
    topic.AddParagraph("The quick brown fox jumps over the lazy dog.", 0);
    topic.AddParagraph("Supercalifragilistic word", 0);
    topic.SetWidth(10);
    // "jumps over" fills all 10 columns. The 20-letter word is cut after 10 letters, and "word"
    // does not fit behind the full second piece. The empty line separates the two paragraphs.
    const std::vector<std::string> expected = {"The quick",  "brown fox",  "jumps over",
                                               "the lazy",   "dog.",       "",
                                               "Supercalif", "ragilistic", "word"};
    EXPECT_EQ(LinesOf(topic), expected);
    EXPECT_EQ(topic.LongestLine(), 10);

    topic.SetWidth(20);  // laid out again for the new width
    // At 20 columns the long word fits exactly and is no longer cut.
    const std::vector<std::string> wider = {
        "The quick brown fox", "jumps over the lazy", "dog.", "", "Supercalifragilistic", "word"};
    EXPECT_EQ(LinesOf(topic), wider);
}

TEST(HelpTopicTest, KeptLinesStayAsWrittenAndJoinedParagraphsHaveNoBlankLine) {
    THelpTopic topic;
    topic.AddParagraph("Keys:", 0);
    // hpJoined leaves out the blank line before this paragraph only; "End." has no such flag and
    // so keeps its own.
    topic.AddParagraph("  Tab        to the next control\n  Esc        closes",
                       hpKeepLines | hpJoined);
    topic.AddParagraph("End.", 0);
    topic.SetWidth(12);
    const std::vector<std::string> expected = {"Keys:", "  Tab        to the next control",
                                               "  Esc        closes", "", "End."};
    EXPECT_EQ(LinesOf(topic), expected);
    EXPECT_EQ(topic.LongestLine(), 32);  // wider than the width: scrolled sideways
}

TEST(HelpTopicTest, CrossReferencesAreFoundWhereTheLayoutPutsThem) {
    THelpTopic topic;
    topic.AddParagraph("Intro.", 0);
    topic.AddParagraph("Read about the start address here.", 0);
    // "start address" (offset 15) wraps across two lines at width 20.
    ASSERT_TRUE(topic.AddCrossRef({1, 15, 13, 7}));
    ASSERT_TRUE(topic.AddCrossRef({1, 29, 4, 8}));  // "here"
    topic.SetWidth(20);
    // The blank at offset 20 is used up by the wrap, so the last line starts at offset 21 of the
    // paragraph.
    ASSERT_EQ(LinesOf(topic),
              (std::vector<std::string>{"Intro.", "", "Read about the start", "address here."}));
    // A reference's position is that of its first character, even when it goes on in the next
    // line. Points hold the column, then the line, and the blank line between paragraphs counts.
    EXPECT_EQ(topic.CrossRefPos(0), (TPoint{15, 2}));
    // "here" starts at offset 29 and its line at offset 21, which gives column 8.
    EXPECT_EQ(topic.CrossRefPos(1), (TPoint{8, 3}));

    const auto spans = topic.CrossRefSpans(3);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].Column, 0);  // the rest of "start address"
    EXPECT_EQ(spans[0].Length, 7);
    EXPECT_EQ(spans[0].Ref, 0);
    EXPECT_EQ(spans[1].Column, 8);
    EXPECT_EQ(spans[1].Length, 4);
    EXPECT_EQ(topic.CrossRefAt({16, 2}), 0);
    EXPECT_EQ(topic.CrossRefAt({3, 3}), 0);
    EXPECT_EQ(topic.CrossRefAt({11, 3}), 1);
    EXPECT_EQ(topic.CrossRefAt({7, 3}), -1);  // the blank between them
    EXPECT_EQ(topic.CrossRefAt({0, 1}), -1);  // the blank line
}

// Every cross-reference of this topic is written in capitals of its own letter (A for the
// first, B for the second, ...) and nothing else is, so at any width the screen itself tells
// where each one shows: on each line, from the first to the last of its letters.
TEST(HelpTopicTest, CrossReferencesShowExactlyWhereTheirTextIsAtEveryWidth) {
    THelpTopic topic;
    // The test relies on each capital standing in one paragraph only, in alphabetical order
    // through the text, with all other text in lower case. The mix covers wrapped, kept, empty and
    // overlong lines, and a paragraph without references.
    const std::vector<std::pair<std::string, std::uint8_t>> paragraphs = {
        {"plain words first, then AAAA AAAA AAAA AAAA across lines and BB here, CC DD.", 0},
        {"  kept EEE line\n  FFF\n\n  last GG", hpKeepLines | hpJoined},
        {"no references at all in this paragraph, however wide it gets", 0},
        {"HHHHHHHHHHHHHHHHHHHHHHHH is one long word, and III", 0},
    };
    for (const auto& [text, flags] : paragraphs) ASSERT_TRUE(topic.AddParagraph(text, flags));
    topic.SetWidth(30);
    ASSERT_GT(topic.NumLines(), 0);  // laid out before the cross-references come
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        const std::string& text = paragraphs[p].first;
        for (std::size_t i = 0; i < text.size();) {
            // The cast is needed because isupper is undefined for negative char values.
            if (std::isupper(static_cast<unsigned char>(text[i])) == 0) {
                ++i;
                continue;
            }
            // The reference runs to the last use of its letter, blanks between included: the A's
            // start at offset 24 and end before 43, one reference of length 19.
            const std::size_t end = text.find_last_of(text[i]) + 1;
            ASSERT_TRUE(
                topic.AddCrossRef({static_cast<std::uint16_t>(p), static_cast<std::uint16_t>(i),
                                   static_cast<std::uint16_t>(end - i), 0}));
            i = end;
        }
    }
    ASSERT_EQ(topic.NumCrossRefs(), 9);

    // First at the width it was laid out for before the cross-references came.
    std::vector<int> widths = {30};
    // Width 30 comes round again here, this time reached from 29. At width 1 every word is cut
    // into single letters.
    for (int width = 1; width <= 80; ++width) widths.push_back(width);
    for (const int width : widths) {
        SCOPED_TRACE("width " + std::to_string(width));
        topic.SetWidth(width);
        // Marks the references already met, since CrossRefPos is compared only with the first line
        // that shows each one.
        std::vector<bool> placed(9, false);
        for (int y = 0; y < topic.NumLines(); ++y) {
            const std::string line(topic.GetLine(y));
            std::vector<THelpTopic::TSpan> expected;
            // Going by letter also goes from left to right, the order in which CrossRefSpans must
            // list its spans.
            for (int ref = 0; ref < 9; ++ref) {
                const char letter = static_cast<char>('A' + ref);
                const std::size_t first = line.find(letter);
                if (first == std::string::npos) continue;
                // A blank lost at a wrap belongs to no span. At width 30 the first line ends with
                // one "AAAA", giving column 24 and length 4, and the next starts with three,
                // giving column 0 and length 14.
                const std::size_t last = line.rfind(letter);
                expected.push_back(
                    {static_cast<int>(first), static_cast<int>(last - first + 1), ref});
                if (!placed[static_cast<std::size_t>(ref)]) {
                    placed[static_cast<std::size_t>(ref)] = true;
                    EXPECT_EQ(topic.CrossRefPos(ref), (TPoint{static_cast<int>(first), y}));
                }
            }
            const std::vector<THelpTopic::TSpan> spans = topic.CrossRefSpans(y);
            // Stops the test on a mismatch, because the loop below indexes both lists with the
            // same i.
            ASSERT_EQ(spans.size(), expected.size()) << "line " << y << ": " << line;
            for (std::size_t i = 0; i < spans.size(); ++i) {
                EXPECT_EQ(spans[i].Column, expected[i].Column) << "line " << y;
                EXPECT_EQ(spans[i].Length, expected[i].Length) << "line " << y;
                EXPECT_EQ(spans[i].Ref, expected[i].Ref) << "line " << y;
            }
        }
    }
}

TEST(HelpTopicTest, RefusesCrossReferencesThatDoNotFit) {
    THelpTopic topic;
    topic.AddParagraph("0123456789", 0);
    topic.AddParagraph("abc", 0);
    // The second entry would end at 8 + 3 = 11 in a text of 10 characters; the third names
    // paragraph 2 where only 0 and 1 exist.
    const std::vector<THelpCrossRef> refused = {
        {0, 5, 0, 1},  // empty
        {0, 8, 3, 1},  // past the text
        {2, 0, 1, 1},  // no such paragraph
    };
    for (const THelpCrossRef& ref : refused) EXPECT_FALSE(topic.AddCrossRef(ref));
    EXPECT_TRUE(topic.AddCrossRef({0, 2, 3, 1}));
    EXPECT_FALSE(topic.AddCrossRef({0, 4, 2, 1}));  // overlaps the one before
    // This one overlaps nothing: it is refused because references must be added in the order of
    // the text.
    EXPECT_FALSE(topic.AddCrossRef({0, 0, 1, 1}));  // before it
    // Touching is allowed: the reference before ends at 2 + 3 = 5, where this one starts, and 5 +
    // 5 = 10 reaches exactly the end of the text.
    EXPECT_TRUE(topic.AddCrossRef({0, 5, 5, 1}));
    // Offsets count from the start of each paragraph, so a later paragraph may begin again at 0.
    EXPECT_TRUE(topic.AddCrossRef({1, 0, 3, 2}));
    // The refused ones left nothing behind.
    EXPECT_EQ(topic.NumCrossRefs(), 3);
}

TEST(HelpTopicTest, StoresAndLoadsItself) {
    THelpTopic topic;
    topic.AddParagraph("One.", 0);
    topic.AddParagraph(" a\n b", hpKeepLines | hpJoined);
    topic.AddCrossRef({1, 1, 1, 42});
    TMemoryStream s;
    topic.Store(s);
    // The position is still at the end of what Store wrote, so this has to be checked before the
    // Seek.
    EXPECT_EQ(s.GetPos(), static_cast<std::int64_t>(topic.StoredSize()));  // what limits count
    s.Seek(0);
    THelpTopic loaded(s);
    EXPECT_EQ(s.Status, stOk);
    ASSERT_EQ(loaded.Paragraphs().size(), 2u);
    // The leading blanks and the line break must come back unchanged, as kept lines are shown the
    // way they are written.
    EXPECT_EQ(loaded.Paragraphs()[1].Text, " a\n b");
    EXPECT_EQ(loaded.Paragraphs()[1].Flags, hpKeepLines | hpJoined);
    EXPECT_EQ(loaded.CrossRefs(), topic.CrossRefs());
}

}  // namespace

}  // namespace kalviron
