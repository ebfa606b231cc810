// SPDX-License-Identifier: MIT
#include "help_compiler.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "kalviron/framework/help/help_file.h"
#include "kalviron/framework/help/help_topic.h"
#include "kalviron/framework/streams/t_memory_stream.h"

namespace kalviron {

namespace {

// The result points into c.Topics, so it is good only as long as the compilation lives. A name
// that is absent gives null, which callers must assert on before they read through the pointer.
const THelpSourceTopic* FindTopic(const THelpCompilation& c, std::string_view name) {
    for (const THelpSourceTopic& t : c.Topics) {
        if (t.Name == name) return &t;
    }
    return nullptr;
}

// One source exercises the paragraph rules together: joined lines, a doubled blank line, an
// indented block, plain text right after it, escaped braces and a CRLF line end. Index refers to
// Keys, which is defined later, so a reference may point forward.
TEST(HelpCompilerTest, BuildsTopicsParagraphsAndCrossReferences) {
    const std::string source =
        "; the program's help\n"
        ".topic Index = 0\n"
        "First paragraph, written\n"
        "over two lines; see {the keys:Keys}.\n"
        "\n"
        "\n"
        "  Tab        next control\n"
        "\tF1         {help:Index}\n"
        "Right below the table.\n"
        ".topic Keys=2\n"
        "Literal {{braces}} and {a: colon:Index} in a reference.\r\n";
    const THelpCompilation c = CompileHelpSource(source, "help.txt");
    ASSERT_TRUE(c.Ok()) << c.Errors.front();
    ASSERT_EQ(c.Topics.size(), 2u);

    const THelpSourceTopic* index = FindTopic(c, "Index");
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->Context, 0);
    EXPECT_EQ(index->Line, 2);
    const auto& paragraphs = index->Topic->Paragraphs();
    // The two blank lines in a row end one paragraph and add no empty one; otherwise the count
    // would be 4.
    ASSERT_EQ(paragraphs.size(), 3u);
    EXPECT_EQ(paragraphs[0].Text, "First paragraph, written over two lines; see the keys.");
    EXPECT_EQ(paragraphs[0].Flags, 0);
    // Indentation kept, the tab expanded, the lines kept apart.
    EXPECT_EQ(paragraphs[1].Text, "  Tab        next control\n        F1         help");
    EXPECT_EQ(paragraphs[1].Flags, hpKeepLines);
    // A plain line right after an indented block is a new paragraph with no blank line before.
    EXPECT_EQ(paragraphs[2].Text, "Right below the table.");
    EXPECT_EQ(paragraphs[2].Flags, hpJoined);

    // The fields are paragraph, offset, length and target context, with offsets taken in the
    // finished text. In paragraph 0, 24 characters, the joining space and 20 more put "the keys"
    // at 45. In paragraph 1, 25 characters, the line end, 8 blanks for the tab and 11 up to the
    // end of the gap also come to 45, so the equal offsets are a coincidence.
    const std::vector<THelpCrossRef> expected = {{0, 45, 8, 2}, {1, 45, 4, 0}};
    EXPECT_EQ(index->Topic->CrossRefs(), expected);

    const THelpSourceTopic* keys = FindTopic(c, "Keys");
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->Context, 2);
    ASSERT_EQ(keys->Topic->Paragraphs().size(), 1u);
    // The last colon separates the target, so a shown text may hold one.
    EXPECT_EQ(keys->Topic->Paragraphs()[0].Text, "Literal {braces} and a: colon in a reference.");
    ASSERT_EQ(keys->Topic->NumCrossRefs(), 1);
    // Each doubled brace counts as one character: "Literal {braces} and " is 21 long, and the
    // shown text "a: colon" is 8.
    EXPECT_EQ(keys->Topic->CrossRefs()[0], (THelpCrossRef{0, 21, 8, 0}));
}

// One faulty source with the place and reason expected. A line of 0 means the fault belongs to the
// whole source, so the message has no line number; message need only be a part of the error text.
struct FaultCase {
    const char* name;
    const char* source;
    int line;
    const char* message;
};

class HelpCompilerFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(HelpCompilerFaultTest, ReportsFileLineAndReason) {
    const FaultCase& fault = GetParam();
    const THelpCompilation c = CompileHelpSource(fault.source, "src/help.txt");
    // Must be fatal, because the checks below call front() on the error list.
    ASSERT_FALSE(c.Ok());
    EXPECT_TRUE(c.Topics.empty());
    const std::string where = fault.line > 0
                                  ? "src/help.txt:" + std::to_string(fault.line) + ": error: "
                                  : std::string("src/help.txt: error: ");
    EXPECT_EQ(c.Errors.front().rfind(where, 0), 0u) << c.Errors.front();
    // Only the first error is examined, so a row would still pass if its source gave further
    // errors after it.
    EXPECT_NE(c.Errors.front().find(fault.message), std::string::npos) << c.Errors.front();
}

// The line is where the fault shows, not where its topic starts: a topic without text is reported
// at its own header, an unknown reference at the line that holds it, and a duplicate at the second
// header. A cross-reference must close on the line it opens on, as the UnclosedReference row
// shows.
const FaultCase kFaults[] = {
    {"Empty", "", 0, "no topics"},
    {"OnlyComments", "; nothing\n; at all\n", 0, "no topics"},
    {"TextBeforeFirstTopic", "\nHello\n.topic A = 1\nx\n", 2, "text before the first topic"},
    {"HeaderWithoutEquals", ".topic A 1\nx\n", 1, "bad topic header"},
    {"HeaderWithoutName", ".topic = 1\nx\n", 1, "bad topic header"},
    {"HeaderGlued", ".topic=A 1\nx\n", 1, "bad topic header"},
    {"MisspeltDirective", ".topics A = 1\nx\n", 1, "unknown directive '.topics'"},
    {"BadName", ".topic 9lives = 1\nx\n", 1, "bad topic name '9lives'"},
    {"ContextNotANumber", ".topic A = one\nx\n", 1, "bad help context 'one'"},
    {"ContextTooLarge", ".topic A = 65536\nx\n", 1, "bad help context '65536'"},
    {"NegativeContext", ".topic A = -1\nx\n", 1, "bad help context '-1'"},
    {"UnknownDirective", ".topic A = 1\nx\n.include other\n", 3, "unknown directive '.include'"},
    {"DuplicateContext", ".topic A = 5\nx\n\n.topic B = 5\ny\n", 4,
     "help context 5 is already given to topic 'A' on line 1"},
    {"DuplicateName", ".topic A = 5\nx\n.topic A = 6\ny\n", 3,
     "topic 'A' is already defined on line 1"},
    {"TopicWithoutText", ".topic A = 1\n\n; none\n.topic B = 2\ny\n", 1, "topic 'A' has no text"},
    {"UnknownTopicReference", ".topic A = 1\nx\n\nsee {this:Nowhere} too\n", 4,
     "unknown topic 'Nowhere' in cross-reference"},
    {"ReferenceCaseHint", ".topic Keys = 1\nsee {keys:keys}\n", 2, "did you mean 'Keys'?"},
    {"UnclosedReference", ".topic A = 1\nsee {this:A\nand on\n", 2, "not closed"},
    {"ReferenceWithoutTarget", ".topic A = 1\nsee {this}\n", 2, "names no topic"},
    {"ReferenceWithoutText", ".topic A = 1\nsee { :A}\n", 2, "shows no text"},
    {"NestedBrace", ".topic A = 1\nsee {a {b:A}\n", 2, "'{' inside a cross-reference"},
    {"StrayClosingBrace", ".topic A = 1\nx } y\n", 2, "'}' without '{'"},
};

// The row's name becomes part of the test name, so it must be unique in the table and made of
// letters, digits or underscores only, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Faults, HelpCompilerFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& param) { return std::string(param.param.name); });

// A UTF-8 source: its characters are the help file's CP437 bytes, cross-references counted in
// characters, not in the source's bytes.
TEST(HelpCompilerTest, ReadsUtf8AsTheCodePageOfTheHelpFile) {
    const THelpCompilation c = CompileHelpSource(
        ".topic Index = 0\nGröße ½ {Überblick:Index} ░▒▓ αß\n\n  ╔═╗ naïve\n", "h.txt");
    ASSERT_TRUE(c.Ok()) << c.Errors.front();
    const auto& paragraphs = c.Topics.at(0).Topic->Paragraphs();
    ASSERT_EQ(paragraphs.size(), 2u);
    // The literal is split because a hex escape takes every hex digit that follows: "\xE1e" and
    // "\x9Ab" would each be read as one longer escape.
    EXPECT_EQ(paragraphs[0].Text,
              "Gr\x94\xE1"
              "e \xAB \x9A"
              "berblick \xB0\xB1\xB2 \xE0\xE1");
    EXPECT_EQ(paragraphs[1].Text, "  \xC9\xCD\xBB na\x8Bve");
    // "Größe ½ " is 8 characters but 11 UTF-8 bytes, and "Überblick" is 9 characters but 10 bytes,
    // so counting bytes would give 11 and 10 here.
    EXPECT_EQ(c.Topics[0].Topic->CrossRefs().at(0), (THelpCrossRef{0, 8, 9, 0}));
}

// A character the help file cannot hold is named with its line and its column (in characters,
// a tab one of them), and the compiler goes on to the next line.
TEST(HelpCompilerTest, NamesTheLineAndColumnOfACharacterWithNoCodePage437Form) {
    struct Case {
        const char* Name;
        std::string Line;  // the third of the source
        std::string Error;
    };
    // Columns start at 1. "Größe " is 6 characters, so the en dash stands at 7 although it is the
    // ninth byte. For malformed input the column is that of the first bad byte: "zz" followed by
    // two bytes of a three-byte character gives 3.
    const std::vector<Case> cases = {
        {"en dash", "Größe – klein",
         "h.txt:3:7: error: character U+2013 has no code page 437 form"},
        {"CJK after a tab", "\t東京",
         "h.txt:3:2: error: character U+6771 has no code page 437 form"},
        {"four-byte emoji", "ok \xF0\x9F\x98\x80",
         "h.txt:3:4: error: character U+1F600 has no code page 437 form"},
        {"glyph of a line end", "a◙b",
         "h.txt:3:2: error: character U+25D9 is code page 437's control code 10, which a help "
         "text cannot hold"},
        {"control character", "bell \a here", "h.txt:3:6: error: control character 7 in the text"},
        {"escape after a letter", "ü\x1b[1m", "h.txt:3:2: error: control character 27 in the text"},
        {"stray continuation byte", "ab\x80", "h.txt:3:3: error: malformed UTF-8 (byte 0x80)"},
        {"CP437 byte, not UTF-8", "caf\x82", "h.txt:3:4: error: malformed UTF-8 (byte 0x82)"},
        {"overlong", "x\xC0\xAF", "h.txt:3:2: error: malformed UTF-8 (byte 0xC0)"},
        {"cut short", "\xC3z", "h.txt:3:1: error: malformed UTF-8: a character cut short"},
        {"cut short at the end", "zz\xE2\x96",
         "h.txt:3:3: error: malformed UTF-8: a character cut short"},
    };
    for (const auto& c : cases) {
        const THelpCompilation compiled =
            CompileHelpSource(".topic A = 1\nfine\n" + c.Line + "\n{bad:Nowhere}\n", "h.txt");
        // Exactly two errors: the bad character must not set off others, such as one for each
        // leftover byte. The check is fatal because both entries are indexed below.
        ASSERT_EQ(compiled.Errors.size(), 2u) << c.Name;
        EXPECT_EQ(compiled.Errors[0], c.Error) << c.Name;
        EXPECT_EQ(compiled.Errors[1].rfind("h.txt:4: error: unknown topic 'Nowhere'", 0), 0u)
            << c.Name << ": " << compiled.Errors[1];
        EXPECT_TRUE(compiled.Topics.empty()) << c.Name;
    }
}

// What the source quotes back is told in UTF-8, whatever the help file would hold.
TEST(HelpCompilerTest, QuotesTheSourceInUtf8) {
    const THelpCompilation c = CompileHelpSource(".topic Größe = 1\nx\n", "h.txt");
    // A single error also shows that the "x" below the refused header is not reported as text
    // before the first topic.
    ASSERT_EQ(c.Errors.size(), 1u);
    EXPECT_EQ(c.Errors[0].rfind("h.txt:1: error: bad topic name 'Größe'", 0), 0u) << c.Errors[0];
}

TEST(HelpCompilerTest, ReportsEveryFaultInLineOrder) {
    const THelpCompilation c = CompileHelpSource(
        ".topic A = 1\nsee {x:Gone}\n.topic B = 1\ny\n.topic C = x\nz }\n", "h.txt");
    ASSERT_EQ(c.Errors.size(), 4u);
    EXPECT_EQ(c.Errors[0].rfind("h.txt:2: error: unknown topic 'Gone'", 0), 0u) << c.Errors[0];
    EXPECT_EQ(c.Errors[1].rfind("h.txt:3: error: help context 1", 0), 0u) << c.Errors[1];
    EXPECT_EQ(c.Errors[2].rfind("h.txt:5: error: bad help context", 0), 0u) << c.Errors[2];
    EXPECT_EQ(c.Errors[3].rfind("h.txt:6: error: '}'", 0), 0u) << c.Errors[3];
    EXPECT_EQ(c.ErrorCount, 4u);
}

// A source of nothing but faults keeps the first ones by line, however late they are found (a
// cross-reference is checked at the end), and counts the rest: its messages would otherwise
// take a hundred times its size.
TEST(HelpCompilerTest, KeepsTheFirstFaultsByLineAndCountsTheRest) {
    std::string source = ".topic A = 1\nsee {x:Gone}\n";
    for (int i = 0; i < 300; ++i) source += "}\n";
    const THelpCompilation c = CompileHelpSource(source, "h.txt");
    ASSERT_EQ(c.Errors.size(), kMaxHelpErrorsShown);
    EXPECT_EQ(c.ErrorCount, 301u);
    EXPECT_EQ(c.Errors.front().rfind("h.txt:2: error: unknown topic 'Gone'", 0), 0u)
        << c.Errors.front();
    EXPECT_EQ(c.Errors.back().rfind("h.txt:101: error: '}'", 0), 0u) << c.Errors.back();
}

// A topic that repeats the name of one earlier topic and the context of another is told of
// both, the earlier first; one that repeats both of the same topic only of the name. A refused
// topic takes neither, so a later topic may use them.
TEST(HelpCompilerTest, ReportsRepeatedNamesAndContextsAgainstTheEarlierTopics) {
    const THelpCompilation c = CompileHelpSource(
        ".topic A = 1\nx\n"   // 1
        ".topic B = 2\nx\n"   // 3
        ".topic B = 1\nx\n"   // 5: the context of A, the name of B
        ".topic A = 2\nx\n"   // 7: the name of A, the context of B
        ".topic A = 1\nx\n"   // 9: all of A
        ".topic C = 2\nx\n"   // 11: the context of B
        ".topic C = 3\nx\n",  // 13: fine, C was refused
        "h.txt");
    const std::vector<std::string> expected = {
        "h.txt:5: error: help context 1 is already given to topic 'A' on line 1",
        "h.txt:5: error: topic 'B' is already defined on line 3",
        "h.txt:7: error: topic 'A' is already defined on line 1",
        "h.txt:7: error: help context 2 is already given to topic 'B' on line 3",
        "h.txt:9: error: topic 'A' is already defined on line 1",
        "h.txt:11: error: help context 2 is already given to topic 'B' on line 3",
    };
    EXPECT_EQ(c.Errors, expected);
}

// Names are case-sensitive, so three spellings can live side by side. In byte order capitals come
// before small letters, KEYS < Keys < keys, and the hint takes the last of them.
TEST(HelpCompilerTest, HintsTheGreatestNameThatDiffersOnlyInCase) {
    const THelpCompilation c = CompileHelpSource(
        ".topic KEYS = 1\nx\n.topic keys = 2\nx\n.topic Keys = 3\nsee {k:kEYS}\n", "h.txt");
    ASSERT_EQ(c.Errors.size(), 1u);
    EXPECT_EQ(c.Errors[0],
              "h.txt:6: error: unknown topic 'kEYS' in cross-reference (did you mean 'keys'?)");
}

// A source that passes a limit of the help file: one topic more than the index counts
// (contexts 0 to 65535), and a topic one byte over the most a topic may take.
std::string TopicsSource(std::size_t count) {
    std::string source;
    for (std::size_t i = 0; i < count; ++i) {
        source += ".topic T" + std::to_string(i) + " = " + std::to_string(i) + "\nx\n";
    }
    return source;
}

// A topic of 16 paragraphs, 15 of the longest text and the last of `last` characters: its
// object takes 6 bytes, 3 for each paragraph and the text.
std::string BigTopicSource(std::size_t last) {
    std::string source = ".topic Big = 1\n";
    for (int i = 0; i < 15; ++i) source += std::string(kMaxHelpParagraphText, 'a') + "\n\n";
    return source + std::string(last, 'b') + "\n";
}
constexpr std::size_t kLastThatFits = kMaxHelpTopicSize - 6 - 16 * 3 - 15 * kMaxHelpParagraphText;

TEST(HelpCompilerTest, PassingALimitOfTheHelpFileIsAFaultOfTheSource) {
    THelpCompilation c = CompileHelpSource(TopicsSource(kMaxHelpTopics + 1), "h.txt");
    EXPECT_EQ(c.Errors,
              std::vector<std::string>{
                  "h.txt:131071: error: more than 65535 topics: a help file holds no more"});
    c = CompileHelpSource(TopicsSource(kMaxHelpTopics), "h.txt");
    EXPECT_TRUE(c.Ok()) << c.Errors.front();
    EXPECT_EQ(c.Topics.size(), kMaxHelpTopics);

    c = CompileHelpSource(BigTopicSource(kLastThatFits + 1), "h.txt");
    EXPECT_EQ(c.Errors, std::vector<std::string>{
                            "h.txt:1: error: topic 'Big' takes 1048577 bytes in the help file, "
                            "more than the 1048576 a topic may take"});
    c = CompileHelpSource(BigTopicSource(kLastThatFits), "h.txt");
    ASSERT_TRUE(c.Ok()) << c.Errors.front();
    EXPECT_EQ(HelpTopicObjectSize(*c.Topics.at(0).Topic), kMaxHelpTopicSize);
    TMemoryStream file;  // the writer counts the same
    const THelpFileTopic fits{1, c.Topics[0].Topic.get()};
    EXPECT_TRUE(WriteHelpFile(file, std::span(&fits, 1)));
}

// The name of the source, which comes from outside, cannot act on the terminal or reorder the
// line; the text quoted from the source has no such characters (they are faults of it).
TEST(HelpCompilerTest, ShowsTheFileNameEscaped) {
    const THelpCompilation c =
        CompileHelpSource(".topic A = 1\n", "\x1B]0;x\x07h\xE2\x80\xAEtxt.hlp");
    ASSERT_EQ(c.Errors.size(), 1u);
    EXPECT_EQ(c.Errors[0], "\\e]0;x\\x07h\\xe2\\x80\\xaetxt.hlp:1: error: topic 'A' has no text");
}

}  // namespace

}  // namespace kalviron
