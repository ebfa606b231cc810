// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/utf8_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace kalviron {

namespace {

// The rows for broken input fix how much one '?' stands for. A sequence of the right length with a
// forbidden value counts once, a sequence cut short counts once and the byte that cut it is read
// afresh, and a byte that cannot start a sequence counts by itself, so C0 AF gives two.
TEST(Utf8Text, ToCp437CharacterByCharacter) {
    struct Case {
        const char* Name;
        std::string Utf8;
        std::string Cp437;
        // Counts characters that were lost, not question marks in the result: "why?" has one and
        // counts 0.
        std::size_t Replaced;
    };
    // A literal is split after a hex escape where an e follows, since \xE1e would be read as one
    // escape.
    const std::vector<Case> cases = {
        {"ASCII", "Read ~W~rite", "Read ~W~rite", 0},
        {"empty", "", "", 0},
        {"Latin letters", "Größe Äpfel café",
         "Gr\x94\xE1"
         "e \x8E"
         "pfel caf\x82",
         0},
        {"lines and shades", "╔═╗░█", "\xC9\xCD\xBB\xB0\xDB", 0},
        {"Greek and signs", "αΣπ±½°", "\xE0\xE4\xE3\xF1\xAB\xF8", 0},
        {"look-alike: beta as sharp s", "β", "\xE1", 0},
        {"glyph of a control code", "☺♪", "\x01\x0D", 0},
        {"control characters pass", "\x03one\ntwo\r\tend\x7F", "\x03one\ntwo\r\tend\x7F", 0},
        {"en dash has no form", "a – b", "a ? b", 1},
        {"CJK, each one cell", "東京", "??", 2},
        {"euro sign", "5 €", "5 ?", 1},
        {"four-byte emoji", "x\xF0\x9F\x98\x80y", "x?y", 1},
        {"combining mark", "e\xCC\x81", "e?", 1},
        {"a question mark is no loss", "why?", "why?", 0},
        {"stray continuation", "a\x80z", "a?z", 1},
        {"invalid lead", "a\xFFz", "a?z", 1},
        {"CP437 bytes are not UTF-8", "caf\x82", "caf?", 1},
        {"overlong slash", "a\xC0\xAFz", "a??z", 2},
        {"surrogate", "a\xED\xB0\x80z", "a?z", 1},
        {"above U+10FFFF", "a\xF4\x90\x80\x80z", "a?z", 1},
        {"cut by a letter", "\xC3z", "?z", 1},
        {"cut by another lead", "\xE2\x96\xC3\xA9", "?\x82", 1},
        {"cut at the end", "ab\xF0\x9F\x98", "ab?", 1},
    };
    for (const auto& c : cases) {
        const TCp437Text t = Utf8ToCp437Text(c.Utf8);
        EXPECT_EQ(t.Text, c.Cp437) << c.Name;
        EXPECT_EQ(t.Replaced, c.Replaced) << c.Name;
        EXPECT_EQ(t.Lossy(), c.Replaced != 0) << c.Name;
        // The plain conversion must give the same text as the one that counts.
        EXPECT_EQ(Utf8ToCp437(c.Utf8), c.Cp437) << c.Name;
    }
}

// Every byte but 0 goes out to UTF-8 and comes back as itself, control codes and their glyphs
// alike (both come back as the code).
TEST(Utf8Text, EveryByteComesBack) {
    // Starts at 1 because 0 goes out as a blank and would come back as 20h.
    std::string all;
    for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
    const TCp437Text back = Utf8ToCp437Text(Cp437ToUtf8(all));
    EXPECT_EQ(back.Text, all);
    EXPECT_FALSE(back.Lossy());
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(std::string(1, '\0'))), " ");  // 0 shows as a blank
}

TEST(Utf8Text, CountedStringsFromAndToUtf8) {
    struct Case {
        const char* Name;
        std::string Utf8;
        std::string Stored;
        std::size_t Replaced;
        // Characters left out at the end. "東京 Tokyo 2020" has 13 characters, of which ten fit, so
        // 3 are cut.
        std::size_t Cut;
    };
    // A String10 of each: a cut counts characters, never splits one, and comes after the '?'.
    const std::vector<Case> cases = {
        {"fits", "Größe",
         "Gr\x94\xE1"
         "e",
         0, 0},
        {"exactly full", "ÄÖÜäöüßéèç", "\x8E\x99\x9A\x84\x94\x81\xE1\x82\x8A\x87", 0, 0},
        {"cut after ten characters", "ÄÖÜäöüßéèçñ", "\x8E\x99\x9A\x84\x94\x81\xE1\x82\x8A\x87", 0,
         1},
        {"replaced and cut", "東京 Tokyo 2020", "?? Tokyo 2", 2, 3},
        {"empty", "", "", 0, 0},
    };
    for (const auto& c : cases) {
        // Starts filled, so the empty row shows that an assignment also clears what was there.
        String10 field = "old text";
        const TTextLoss loss = AssignUtf8(field, c.Utf8);
        EXPECT_EQ(field.view(), c.Stored) << c.Name;
        EXPECT_EQ(loss.Replaced, c.Replaced) << c.Name;
        EXPECT_EQ(loss.Cut, c.Cut) << c.Name;
        EXPECT_EQ(loss.Lossy(), c.Replaced + c.Cut != 0) << c.Name;
    }

    struct Record {
        std::uint8_t Kind;
        String20 Name;
    } rec{};
    EXPECT_FALSE(AssignUtf8(rec.Name, "Müller, Jürgen").Lossy());
    EXPECT_EQ(ToUtf8(rec.Name), "Müller, Jürgen");
    // Index 0 is the first character, not the length. ToUtf8 shows a control code as its glyph,
    // unlike Cp437TextToUtf8 below, which leaves some codes as they are.
    rec.Name.chars[0] = '\x01';
    EXPECT_EQ(ToUtf8(rec.Name), "☺üller, Jürgen");
}

// Every byte back as it was: a stored text survives a view that keeps it as UTF-8.
TEST(Utf8Text, StoredTextsGoToUtf8AndBackByteForByte) {
    // Here 0 is included: Cp437TextToUtf8 keeps it, where Cp437ToUtf8 makes it a blank.
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp437Text(Cp437TextToUtf8(all)).Text, all);
    EXPECT_EQ(Utf8ToCp437Text(Cp437TextToUtf8(all)).Replaced, 0U);
    EXPECT_EQ(Cp437TextToUtf8("\x03"
                              "Gr\x94\xE1"
                              "e\r\n\xC4"),
              "\x03"
              "Größe\r\n─")
        << "the centring mark and line ends as they are, the rest as shown";
}

}  // namespace

}  // namespace kalviron
