// SPDX-License-Identifier: MIT
#include "kalviron/base/code_page_437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "kalviron/base/utf8_decoder.h"

namespace kalviron {

namespace {

// The UTF-8 text decoded to code points (the test's own decoder: valid input only).
std::u32string CodePoints(std::string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells the length: below 80h one byte, below E0h two, below F0h three, else
        // four. A stray continuation byte would be taken for a two-byte lead, which is why only
        // valid text may come in.
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's payload: 1Fh for two bytes, 0Fh for three, 07h for four.
        // For é, C3h A9h, C3h & 1Fh is 3, and (3 << 6) | 29h gives U+00E9.
        char32_t u = n == 1 ? b : b & (0x3F >> (n - 1));
        for (std::size_t k = 1; k < static_cast<std::size_t>(n); ++k) {
            u = (u << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        out.push_back(u);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// The glyphs of a PC screen, written out as text: control codes 1 to 31, then 80h to FFh.
constexpr const char* kControlGlyphs = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
// The last glyph, for FFh, is a no-break space, written as an escape because it could not be told
// from a plain space in the source.
constexpr const char* kUpperHalf =
    "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»"
    "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";

TEST(Cp437, EveryByteShowsItsPcGlyph) {
    const std::u32string controls = CodePoints(kControlGlyphs);
    // A glyph lost from the literal would shift all that follow it, and the index c - 1 could run
    // past the end, so the size is asserted first.
    ASSERT_EQ(controls.size(), 31u);
    for (int c = 1; c < 32; ++c) {
        EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(c)),
                  controls[static_cast<std::size_t>(c - 1)])
            << "byte " << c;
    }
    const std::u32string upper = CodePoints(kUpperHalf);
    ASSERT_EQ(upper.size(), 128u);
    for (int c = 128; c < 256; ++c) {
        EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(c)),
                  upper[static_cast<std::size_t>(c - 128)])
            << "byte " << c;
    }
    // 7Fh is left out of the range: it shows a house, not its ASCII control character, and is
    // checked by itself below.
    for (int c = 32; c < 127; ++c)
        EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(c)), static_cast<char32_t>(c));
    EXPECT_EQ(Cp437ToUnicode(0x7F), U'\u2302');  // house
    EXPECT_EQ(Cp437ToUnicode(0x00), U' ');       // blank
}

TEST(Cp437, UnicodeToCp437IsTheWayBack) {
    std::set<char32_t> seen;
    // Byte 0 is left out because it shows as a space just as 20h does. A space goes back to 20h,
    // so 0 would fail both the uniqueness check and the round trip.
    for (int c = 1; c < 256; ++c) {
        const char32_t u = Cp437ToUnicode(static_cast<std::uint8_t>(c));
        EXPECT_TRUE(seen.insert(u).second)
            << "two bytes show as U+" << std::hex << static_cast<std::uint32_t>(u);
        const auto back = UnicodeToCp437(u);
        ASSERT_TRUE(back.has_value()) << "byte " << c;
        EXPECT_EQ(*back, c);
    }
    struct Case {
        char32_t Unicode;
        int Byte;  // -1: no CP437 form
    };
    // Some characters go in one way only: beta becomes E1h, but E1h shows as sharp s. Control
    // characters have no form here, though their byte values do have glyphs: U+0009 gives nothing,
    // while byte 9 shows a circle. 110000h is one past the last code point.
    const std::vector<Case> cases = {
        {U' ', 0x20},      {U'~', 0x7E},        {U'\u03B2', 0xE1},  // beta as sharp s
        {U'\u03BC', 0xE6}, {U'\u2126', 0xEA},   {U'\u2211', 0xE4}, {U'\u20AC', -1},
        {U'\u4E2D', -1},   {U'\U0001F600', -1}, {0, -1},           {U'\t', -1},
        {U'\u0085', -1},   {U'\uFFFD', -1},     {0x110000, -1},
    };
    for (const auto& c : cases) {
        const auto b = UnicodeToCp437(c.Unicode);
        if (c.Byte < 0) {
            EXPECT_FALSE(b.has_value())
                << "U+" << std::hex << static_cast<std::uint32_t>(c.Unicode);
        } else {
            ASSERT_TRUE(b.has_value()) << "U+" << std::hex << static_cast<std::uint32_t>(c.Unicode);
            EXPECT_EQ(*b, c.Byte) << "U+" << std::hex << static_cast<std::uint32_t>(c.Unicode);
        }
    }
}

TEST(Cp437, Utf8DecoderSteps) {
    Utf8Decoder d;
    char32_t ch = 0;
    // E2h 96h 91h carry the payloads 2, 16h and 11h, which join to U+2591.
    EXPECT_EQ(d.Feed(0xE2, ch), Utf8Decoder::Step::Pending);
    EXPECT_TRUE(d.Pending());
    EXPECT_EQ(d.Feed(0x96, ch), Utf8Decoder::Step::Pending);
    EXPECT_EQ(d.Feed(0x91, ch), Utf8Decoder::Step::Done);
    EXPECT_EQ(ch, U'\u2591');
    EXPECT_FALSE(d.Pending());
    // The byte that ended the sequence above is invalid when it comes with nothing pending.
    EXPECT_EQ(d.Feed(0x91, ch), Utf8Decoder::Step::Invalid);
    EXPECT_EQ(d.Feed(0xC3, ch), Utf8Decoder::Step::Pending);
    // One call both drops the unfinished C3h and delivers the x, so the caller need not feed the
    // byte again.
    EXPECT_EQ(d.Feed('x', ch), Utf8Decoder::Step::Done) << "the cut-short byte starts afresh";
    EXPECT_EQ(ch, U'x');
    EXPECT_EQ(d.Feed(0xF4, ch), Utf8Decoder::Step::Pending);
    d.Reset();
    EXPECT_FALSE(d.Pending());
}

}  // namespace

}  // namespace kalviron
