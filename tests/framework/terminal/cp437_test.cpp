// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/cp437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "kalviron/framework/terminal/utf8_text.h"
#include "support/ascii_case_cases.h"

namespace kalviron {

namespace {

// Nothing drawn may reach the terminal as a control character, whatever byte a view writes.
TEST(TermCp437, NoByteShowsAsAControlCharacter) {
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (int c = 0; c < 256; ++c) {
        const char32_t u = Cp437ToUnicode(static_cast<std::uint8_t>(c));
        EXPECT_GE(u, 0x20u) << "byte " << c;
        // 0x7F is DEL and 0x80 to 0x9F are the C1 controls, which the lower bound above lets
        // through.
        EXPECT_FALSE(u >= 0x7F && u <= 0x9F) << "byte " << c;
        const TCp437Fallback f = Cp437Fallback(static_cast<std::uint8_t>(c));
        EXPECT_GE(f.Ascii, 0x20) << "byte " << c;
        EXPECT_LE(f.Ascii, 0x7E) << "byte " << c;
        // An Acs of 0 means that only the ASCII form exists. The check has to skip it, since the
        // string searched does not hold its terminating zero and find would report npos.
        if (f.Acs != 0) {
            EXPECT_NE(std::string("`afghjklmnqtuvwxyz{}~,+.-0").find(f.Acs), std::string::npos)
                << "byte " << c << " uses an ACS letter that does not exist";
        }
    }
}

TEST(TermCp437, FallbackForTerminalsWithoutUnicode) {
    struct Case {
        std::uint8_t Byte;
        char Acs;
        char Ascii;
    };
    // Single and double lines share a line-drawing letter and differ only in ASCII: 0xC4 and 0xCD
    // both give 'q', but '-' and '='. Accented letters lose their accent, so 0x82 becomes 'e'.
    const std::vector<Case> cases = {
        {'A', 0, 'A'},    {0xC4, 'q', '-'}, {0xCD, 'q', '='}, {0xB3, 'x', '|'}, {0xBA, 'x', '|'},
        {0xDA, 'l', '+'}, {0xC9, 'l', '+'}, {0xBF, 'k', '+'}, {0xC0, 'm', '+'}, {0xD9, 'j', '+'},
        {0xC5, 'n', '+'}, {0xC3, 't', '+'}, {0xB4, 'u', '+'}, {0xC1, 'v', '+'}, {0xC2, 'w', '+'},
        {0xB0, 'a', '#'}, {0xDB, '0', '#'}, {0xDC, 0, '_'},   {0xDF, 0, '"'},   {0x10, '+', '>'},
        {0x11, ',', '<'}, {0x1E, '-', '^'}, {0x1F, '.', 'v'}, {0x07, '~', '*'}, {0x82, 0, 'e'},
        {0x9A, 0, 'U'},   {0xF8, 'f', 'o'}, {0xFF, 0, ' '},   {0x00, 0, ' '},   {0x7F, 0, '^'},
    };
    for (const auto& c : cases) {
        const TCp437Fallback f = Cp437Fallback(c.Byte);
        EXPECT_EQ(f.Acs, c.Acs) << "byte " << int(c.Byte);
        EXPECT_EQ(f.Ascii, c.Ascii) << "byte " << int(c.Byte);
    }
}

TEST(TermCp437, TextsForTheOperatingSystem) {
    struct Case {
        std::string Cp437;
        std::string Utf8;
    };
    // A \x escape takes in every hex digit that follows it, so \x82 ends properly only because a
    // '.' comes next.
    const std::vector<Case> cases = {
        {"KALVIRON.REG", "KALVIRON.REG"},
        {"caf\x82.reg", "café.reg"},
        {"\x8E\x99\x9A", "ÄÖÜ"},
        {"\xE1\xFD", "ß²"},
        {"\xC9\xCD\xBB", "╔═╗"},
        {"\x01", "☺"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp437ToUtf8(c.Cp437), c.Utf8);
        EXPECT_EQ(Utf8ToCp437(c.Utf8), c.Cp437);
    }
    // The round trip holds only if each byte from 1 to 255 has a character of its own; two bytes
    // sharing one would come back as the same byte.
    std::string all;
    for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(all)), all);
}

// Hot keys match in either case: the letters whose two cases both have a byte, and no other.
TEST(TermCp437, UpCaseFoldsTheLettersWithBothCases) {
    struct Case {
        std::uint8_t Lower;
        std::uint8_t Upper;
    };
    const std::vector<Case> pairs = {
        {'a', 'A'},   {'z', 'Z'},   {0x87, 0x80}, {0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E},
        {0x86, 0x8F}, {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5}, {0xE5, 0xE4}, {0xED, 0xE8},
    };
    std::set<int> folded;
    for (const auto& p : pairs) {
        EXPECT_EQ(Cp437UpCase(p.Lower), p.Upper) << "byte " << int(p.Lower);
        // A capital must stay as it is, so folding twice gives the same as folding once.
        EXPECT_EQ(Cp437UpCase(p.Upper), p.Upper) << "byte " << int(p.Upper);
        folded.insert(p.Lower);
    }
    for (int c = 0; c < 256; ++c) {
        // Only the ends of a to z are in the pairs, so the letters between must not be reported
        // here as unchanged.
        if (c >= 'a' && c <= 'z') continue;
        // Accented small letters whose capital has no CP437 byte, such as 0x85, must come back
        // unchanged.
        if (folded.count(c) == 0) {
            EXPECT_EQ(Cp437UpCase(static_cast<std::uint8_t>(c)), c)
                << "byte " << c << " has no capital of its own";
        }
    }
    // Below 128 a hot key folds as every name does.
    for (const auto& c : ascii_case_cases::kCases) {
        // Both strings are read at the same index, so upper must be at least as long as text.
        // Bytes from 0x80 up are left to the pairs above.
        for (std::size_t i = 0; i < c.text.size(); ++i) {
            const auto byte = static_cast<std::uint8_t>(c.text[i]);
            if (byte < 0x80) {
                EXPECT_EQ(Cp437UpCase(byte), static_cast<std::uint8_t>(c.upper[i])) << c.text;
            }
        }
    }
}

TEST(TermCp437, AppendUtf8Forms) {
    struct Case {
        char32_t U;
        std::string Utf8;
    };
    // One case for each length from one to four bytes: U+00E9 splits into 00011 and 101001, giving
    // C3 A9. A surrogate (0xD800) and a value above 0x10FFFF are no characters, and both become
    // U+FFFD, EF BF BD.
    const std::vector<Case> cases = {
        {U'A', "A"},
        {U'\u00E9', "\xC3\xA9"},
        {U'\u2591', "\xE2\x96\x91"},
        {U'\U0001F600', "\xF0\x9F\x98\x80"},
        {0xD800, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        // The string is new for each case because AppendUtf8 adds to what is already there.
        std::string out;
        AppendUtf8(out, c.U);
        EXPECT_EQ(out, c.Utf8) << std::hex << static_cast<std::uint32_t>(c.U);
    }
}

}  // namespace

}  // namespace kalviron
