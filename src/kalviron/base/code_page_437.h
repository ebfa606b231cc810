// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>

namespace kalviron {

// Code page 437, the character set of every text the framework and the records hold, and its
// one table of Unicode characters. Constant-evaluated where a literal needs it (a counted string
// made from text at compile time).

// The byte that stands for a character CP437 cannot show.
inline constexpr char kNoCp437Form = '?';

namespace cp437_table {

// Every byte as the character it shows on a PC screen, including the glyphs of the control codes.
inline constexpr std::array<char16_t, 256> kToUnicode = [] {
    constexpr char16_t low[32] = {
        u' ',      u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
        u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
        u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
        u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC'};
    constexpr char16_t high[128] = {
        // 80h
        u'\u00C7', u'\u00FC', u'\u00E9', u'\u00E2', u'\u00E4', u'\u00E0', u'\u00E5', u'\u00E7',
        u'\u00EA', u'\u00EB', u'\u00E8', u'\u00EF', u'\u00EE', u'\u00EC', u'\u00C4', u'\u00C5',
        // 90h
        u'\u00C9', u'\u00E6', u'\u00C6', u'\u00F4', u'\u00F6', u'\u00F2', u'\u00FB', u'\u00F9',
        u'\u00FF', u'\u00D6', u'\u00DC', u'\u00A2', u'\u00A3', u'\u00A5', u'\u20A7', u'\u0192',
        // A0h
        u'\u00E1', u'\u00ED', u'\u00F3', u'\u00FA', u'\u00F1', u'\u00D1', u'\u00AA', u'\u00BA',
        u'\u00BF', u'\u2310', u'\u00AC', u'\u00BD', u'\u00BC', u'\u00A1', u'\u00AB', u'\u00BB',
        // B0h
        u'\u2591', u'\u2592', u'\u2593', u'\u2502', u'\u2524', u'\u2561', u'\u2562', u'\u2556',
        u'\u2555', u'\u2563', u'\u2551', u'\u2557', u'\u255D', u'\u255C', u'\u255B', u'\u2510',
        // C0h
        u'\u2514', u'\u2534', u'\u252C', u'\u251C', u'\u2500', u'\u253C', u'\u255E', u'\u255F',
        u'\u255A', u'\u2554', u'\u2569', u'\u2566', u'\u2560', u'\u2550', u'\u256C', u'\u2567',
        // D0h
        u'\u2568', u'\u2564', u'\u2565', u'\u2559', u'\u2558', u'\u2552', u'\u2553', u'\u256B',
        u'\u256A', u'\u2518', u'\u250C', u'\u2588', u'\u2584', u'\u258C', u'\u2590', u'\u2580',
        // E0h
        u'\u03B1', u'\u00DF', u'\u0393', u'\u03C0', u'\u03A3', u'\u03C3', u'\u00B5', u'\u03C4',
        u'\u03A6', u'\u0398', u'\u03A9', u'\u03B4', u'\u221E', u'\u03C6', u'\u03B5', u'\u2229',
        // F0h
        u'\u2261', u'\u00B1', u'\u2265', u'\u2264', u'\u2320', u'\u2321', u'\u00F7', u'\u2248',
        u'\u00B0', u'\u2219', u'\u00B7', u'\u221A', u'\u207F', u'\u00B2', u'\u25A0', u'\u00A0'};
    std::array<char16_t, 256> t{};
    for (std::size_t i = 0; i < 32; ++i) t[i] = low[i];
    for (std::size_t i = 32; i < 127; ++i) t[i] = static_cast<char16_t>(i);
    t[127] = u'\u2302';
    for (std::size_t i = 0; i < 128; ++i) t[128 + i] = high[i];
    return t;
}();

struct ReverseEntry {
    char16_t Unicode;
    std::uint8_t Byte;
};

// Characters that are not the glyph of a byte but are commonly written for it.
inline constexpr ReverseEntry kAliases[] = {
    {u'\u03B2', 0xE1},  // beta, drawn as sharp s
    {u'\u03BC', 0xE6},  // Greek mu, drawn as the micro sign
    {u'\u2126', 0xEA},  // ohm sign, drawn as omega
    {u'\u2211', 0xE4},  // n-ary summation, drawn as sigma
};

// Unicode → byte, sorted by Unicode for a binary search. Byte 0 is left out: its blank is the
// space's, and typing a space must give 20h.
inline constexpr auto kReverse = [] {
    std::array<ReverseEntry, 255 + std::size(kAliases)> r{};
    std::size_t n = 0;
    for (int b = 1; b < 256; ++b) {
        r[n++] = {kToUnicode[static_cast<std::size_t>(b)], static_cast<std::uint8_t>(b)};
    }
    for (const auto& a : kAliases) r[n++] = a;
    std::sort(r.begin(), r.end(),
              [](const ReverseEntry& a, const ReverseEntry& b) { return a.Unicode < b.Unicode; });
    return r;
}();

static_assert(
    [] {
        for (std::size_t i = 1; i < kReverse.size(); ++i) {
            if (kReverse[i - 1].Unicode == kReverse[i].Unicode) return false;
        }
        return true;
    }(),
    "every Unicode character maps to one byte");

}  // namespace cp437_table

// The Unicode character a CP437 byte is shown as. The control codes 1 to 31 and 127 have glyphs
// of their own (1 is a smiling face, 127 a house); 0 shows as a blank. Never a control character.
constexpr char32_t Cp437ToUnicode(std::uint8_t c) {
    return cp437_table::kToUnicode[c];
}

// The CP437 byte of a Unicode character (the inverse of Cp437ToUnicode, plus a few look-alike
// Greek and mathematical letters); nothing for a character CP437 cannot show.
constexpr std::optional<std::uint8_t> UnicodeToCp437(char32_t u) {
    using cp437_table::kReverse;
    using cp437_table::ReverseEntry;
    if (u >= 0x20 && u < 0x7F) return static_cast<std::uint8_t>(u);
    if (u > 0xFFFF) return std::nullopt;
    const auto it =
        std::lower_bound(kReverse.begin(), kReverse.end(), static_cast<char16_t>(u),
                         [](const ReverseEntry& e, char16_t value) { return e.Unicode < value; });
    if (it == kReverse.end() || it->Unicode != u) return std::nullopt;
    return it->Byte;
}

}  // namespace kalviron
