#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/help/help_topic.h"
#include "framework/streams/t_memory_stream.h"

namespace {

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
    const std::vector<std::string> expected = {"The quick",  "brown fox",  "jumps over",
                                               "the lazy",   "dog.",       "",
                                               "Supercalif", "ragilistic", "word"};
    EXPECT_EQ(LinesOf(topic), expected);
    EXPECT_EQ(topic.LongestLine(), 10);

    topic.SetWidth(20);  // laid out again for the new width
    const std::vector<std::string> wider = {
        "The quick brown fox", "jumps over the lazy", "dog.", "", "Supercalifragilistic", "word"};
    EXPECT_EQ(LinesOf(topic), wider);
}

TEST(HelpTopicTest, KeptLinesStayAsWrittenAndJoinedParagraphsHaveNoBlankLine) {
    THelpTopic topic;
    topic.AddParagraph("Keys:", 0);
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
    ASSERT_EQ(LinesOf(topic),
              (std::vector<std::string>{"Intro.", "", "Read about the start", "address here."}));
    EXPECT_EQ(topic.CrossRefPos(0), (TPoint{15, 2}));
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

TEST(HelpTopicTest, RefusesCrossReferencesThatDoNotFit) {
    THelpTopic topic;
    topic.AddParagraph("0123456789", 0);
    topic.AddParagraph("abc", 0);
    const std::vector<THelpCrossRef> refused = {
        {0, 5, 0, 1},  // empty
        {0, 8, 3, 1},  // past the text
        {2, 0, 1, 1},  // no such paragraph
    };
    for (const THelpCrossRef& ref : refused) EXPECT_FALSE(topic.AddCrossRef(ref));
    EXPECT_TRUE(topic.AddCrossRef({0, 2, 3, 1}));
    EXPECT_FALSE(topic.AddCrossRef({0, 4, 2, 1}));  // overlaps the one before
    EXPECT_FALSE(topic.AddCrossRef({0, 0, 1, 1}));  // before it
    EXPECT_TRUE(topic.AddCrossRef({0, 5, 5, 1}));
    EXPECT_TRUE(topic.AddCrossRef({1, 0, 3, 2}));
    EXPECT_EQ(topic.NumCrossRefs(), 3);
}

TEST(HelpTopicTest, StoresAndLoadsItself) {
    THelpTopic topic;
    topic.AddParagraph("One.", 0);
    topic.AddParagraph(" a\n b", hpKeepLines | hpJoined);
    topic.AddCrossRef({1, 1, 1, 42});
    TMemoryStream s;
    topic.Store(s);
    s.Seek(0);
    THelpTopic loaded(s);
    EXPECT_EQ(s.Status, stOk);
    ASSERT_EQ(loaded.Paragraphs().size(), 2u);
    EXPECT_EQ(loaded.Paragraphs()[1].Text, " a\n b");
    EXPECT_EQ(loaded.Paragraphs()[1].Flags, hpKeepLines | hpJoined);
    EXPECT_EQ(loaded.CrossRefs(), topic.CrossRefs());
}

}  // namespace
