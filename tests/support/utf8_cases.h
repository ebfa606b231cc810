// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kalviron/base/code_page_437.h"

namespace kalviron::utf8_cases {

// One piece of a decoded text: a character, or the bytes of one malformed sequence (as the one
// decoder drops them: a lead and its continuations, or one stray byte).
struct Piece {
    char32_t ch = 0;
    std::string malformed;  // empty: the piece is `ch`
};

inline Piece Char(char32_t ch) {
    return {ch, {}};
}
inline Piece Bad(std::string bytes) {
    return {0, std::move(bytes)};
}

struct Case {
    const char* name;
    std::string bytes;
    std::vector<Piece> pieces;
};

// How UTF-8 decodes, here and in every reader of UTF-8 (the CP437 conversion, the names made
// printable, typed text, a help source's lines): each reader's own result follows from these
// pieces. No character of
// the table is a control or a hidden format character, which the readers treat each their way.
inline const std::vector<Case> kCases = {
    {"ASCII", "ab", {Char('a'), Char('b')}},
    {"two, three and four bytes",
     "\xC3\xA4\xE2\x96\x91\xF0\x9F\x98\x80",
     {Char(U'\u00E4'), Char(U'\u2591'), Char(U'\U0001F600')}},
    {"the edges of the ranges",
     "\xC2\xA0\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF",
     {Char(U'\u00A0'), Char(U'\u0800'), Char(U'\uD7FF'), Char(U'\uE000'), Char(U'\U0010FFFF')}},
    {"a stray continuation byte", "\x80x", {Bad("\x80"), Char('x')}},
    {"cut short by ASCII", "\xE2\x82x", {Bad("\xE2\x82"), Char('x')}},
    {"cut short by a lead", "\xC3\xC3\xA4", {Bad("\xC3"), Char(U'\u00E4')}},
    {"cut short by the end", "a\xE2\x82", {Char('a'), Bad("\xE2\x82")}},
    {"Latin-1", "caf\xE9", {Char('c'), Char('a'), Char('f'), Bad("\xE9")}},
    {"a two-byte overlong form", "\xC0\xAF", {Bad("\xC0"), Bad("\xAF")}},
    {"a three-byte overlong form", "\xE0\x80\xAFz", {Bad("\xE0\x80\xAF"), Char('z')}},
    {"a surrogate", "\xED\xA0\x80", {Bad("\xED\xA0\x80")}},
    {"above U+10FFFF", "\xF4\x90\x80\x80", {Bad("\xF4\x90\x80\x80")}},
    {"leads that are never valid", "\xF5\xFF", {Bad("\xF5"), Bad("\xFF")}},
    {"valid after invalid", "\xFF\xC3\xA4", {Bad("\xFF"), Char(U'\u00E4')}},
    {"empty", "", {}},
};

// The CP437 byte a piece becomes where it is held as text: none for a malformed sequence or a
// character without a CP437 form.
inline std::optional<std::uint8_t> Cp437Of(const Piece& piece) {
    if (!piece.malformed.empty()) return std::nullopt;
    if (piece.ch < 0x80) return static_cast<std::uint8_t>(piece.ch);
    return UnicodeToCp437(piece.ch);
}

}  // namespace kalviron::utf8_cases
