// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

#include "kalviron/base/ascii_case.h"

namespace kalviron {

namespace {

using cp437_table::kReverse;
using cp437_table::kToUnicode;
using cp437_table::ReverseEntry;

// Each byte's capital: ASCII letters, and the Latin-1 and Greek small letters whose capital
// (32 below them in Unicode) the code page also has.
constexpr std::array<std::uint8_t, 256> kUpCase = [] {
    std::array<std::uint8_t, 256> t{};
    for (std::size_t b = 0; b < t.size(); ++b) {
        // First pass: ASCII capitals. A byte that the second pass passes over keeps the value set
        // here.
        t[b] = static_cast<std::uint8_t>(AsciiUpper(static_cast<char>(b)));
    }
    for (std::size_t b = 0x80; b < t.size(); ++b) {
        const char16_t u = kToUnicode[b];
        // U+00F7 (the division sign) and U+03C2 (final sigma) lie inside the small-letter ranges,
        // but the code points 32 below them are not their capitals, so both are left out.
        const bool latin = u >= u'\u00E0' && u <= u'\u00FE' && u != u'\u00F7';
        const bool greek = u >= u'\u03B1' && u <= u'\u03C9' && u != u'\u03C2';
        if (!latin && !greek) continue;
        for (const ReverseEntry& e : kReverse) {
            // Written only when the code page holds the capital: é (0x82, U+00E9) finds U+00C9 and
            // becomes 0x90, while á (U+00E1) finds no U+00C1 and stays as it is.
            if (e.Unicode == u - 0x20) t[b] = e.Byte;
        }
    }
    return t;
}();

// Terminals without Unicode: the line-drawing letter (0 for none) and an ASCII stand-in.
constexpr std::array<TCp437Fallback, 256> kFallback = [] {
    std::array<TCp437Fallback, 256> f{};
    for (int i = 32; i < 127; ++i) f[static_cast<std::size_t>(i)] = {0, static_cast<char>(i)};
    // Replaces the whole entry, so order matters: the strings lay down defaults for a range, and
    // the single calls after them override some of those. Moved before its loop, a single call
    // would be lost.
    auto set = [&f](int byte, char acs, char ascii) {
        f[static_cast<std::size_t>(byte)] = {acs, ascii};
    };
    // One character per byte from 0x00. The table is built at compile time, so a loop reading past
    // a string's terminator would fail the build.
    constexpr const char* lowAscii = " oo*****#o#**dd*><|!PS_|^v><L-^v";
    for (int i = 0; i < 32; ++i) set(i, 0, lowAscii[i]);
    set(0x04, '`', '*');  // diamond
    set(0x07, '~', '*');  // bullet
    set(0x10, '+', '>');
    set(0x11, ',', '<');
    set(0x18, '-', '^');
    set(0x19, '.', 'v');
    set(0x1A, '+', '>');
    set(0x1B, ',', '<');
    set(0x1E, '-', '^');
    set(0x1F, '.', 'v');
    set(0x7F, 0, '^');
    constexpr const char* highAscii =
        "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--%%!<>";  // 80h to AFh
    for (int i = 0; i < 48; ++i) set(0x80 + i, 0, highAscii[i]);
    set(0x9C, '}', 'L');  // pound sign
    // B0h to DFh: shades, lines and blocks.
    constexpr const char* boxAcs = "aaaxuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl0_00_";
    constexpr const char* boxAscii = "###|++++++|+++++++++-++++++++=+++++++++++++#_##\"";
    // '_' in boxAcs marks a byte without a line-drawing letter. Offset 20 (0xC4) gets 'q' and '-';
    // offset 44 (0xDC) gets 0 and '_'.
    for (int i = 0; i < 48; ++i) set(0xB0 + i, boxAcs[i] == '_' ? 0 : boxAcs[i], boxAscii[i]);
    constexpr const char* greekAscii = "aBGpSsutFOOd8fen=+><()/~o..vn2# ";  // E0h to FFh
    for (int i = 0; i < 32; ++i) set(0xE0 + i, 0, greekAscii[i]);
    set(0xE3, '{', 'p');
    set(0xF1, 'g', '+');
    set(0xF2, 'z', '>');
    set(0xF3, 'y', '<');
    set(0xF8, 'f', 'o');
    set(0xF9, '~', '.');
    return f;
}();

}  // namespace

std::uint8_t Cp437UpCase(std::uint8_t c) {
    return kUpCase[c];
}

void AppendUtf8(std::string& out, char32_t u) {
    // Replacing invalid values first also bounds the last branch: what reaches it fits the 21 bits
    // of a four-byte form.
    if (u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) u = 0xFFFD;
    auto put = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (u < 0x80) {
        put(u);
    } else if (u < 0x800) {
        put(0xC0 | (u >> 6));
        put(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        // U+2500 gives E2 94 80: the top 4 bits go in the lead byte, then two groups of 6.
        put(0xE0 | (u >> 12));
        put(0x80 | ((u >> 6) & 0x3F));
        put(0x80 | (u & 0x3F));
    } else {
        put(0xF0 | (u >> 18));
        put(0x80 | ((u >> 12) & 0x3F));
        put(0x80 | ((u >> 6) & 0x3F));
        put(0x80 | (u & 0x3F));
    }
}

std::string Cp437ToUtf8(std::string_view cp437) {
    std::string out;
    // A lower bound: each byte gives at least one UTF-8 byte, and non-ASCII characters give two or
    // more.
    out.reserve(cp437.size());
    for (char c : cp437) AppendUtf8(out, Cp437ToUnicode(static_cast<std::uint8_t>(c)));
    return out;
}

TCp437Fallback Cp437Fallback(std::uint8_t c) {
    return kFallback[c];
}

}  // namespace kalviron
