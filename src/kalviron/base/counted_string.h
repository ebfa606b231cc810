// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "kalviron/base/utf8_to_cp437.h"

namespace kalviron {

// A counted string of fixed capacity N: one length byte, then N character bytes, of which the
// first `len` are valid. All N + 1 bytes are stored, so it can sit inside packed byte records
// and be written to a file or stream whole. Characters are code page 437 bytes.
//
// Text goes in as UTF-8, as at every other edge of the framework: a counted string made,
// assigned or compared from text (a literal, a std::string_view) holds that text's CP437 form
// (ForEachCp437Byte, utf8_to_cp437.h): ASCII byte for byte, control characters included;
// "Größe" as its five bytes 47 72 94 E1 65; a character with no CP437 form, or a malformed
// sequence, as '?'. Bytes that are CP437 already (a screen's, a record's, a stream's) go in
// unchanged through FromCp437Bytes and AssignCp437Bytes alone. Either way a longer text is cut to
// the capacity, after the conversion, so a cut never splits a character. AssignUtf8
// (framework/terminal/utf8_text.h) also says what was lost; ToUtf8 takes the text back.
template <std::size_t N>
struct CountedString {
    static_assert(N >= 1 && N <= 255, "a counted string holds 1 to 255 characters");
    static constexpr std::size_t Capacity = N;

    std::uint8_t len = 0;
    char chars[N] = {};

    constexpr CountedString() = default;
    // The CP437 form of the UTF-8 `text`, cut to the capacity.
    // NOLINTNEXTLINE(google-explicit-constructor): implicit on purpose
    constexpr CountedString(std::string_view text) { assign(text); }
    // NOLINTNEXTLINE(google-explicit-constructor): implicit on purpose, as the one above
    constexpr CountedString(const char* text) : CountedString(std::string_view(text)) {}

    // `bytes` as they are: CP437 already.
    static constexpr CountedString FromCp437Bytes(std::string_view bytes) {
        CountedString s;
        s.AssignCp437Bytes(bytes);
        return s;
    }

    // Sets the text to the CP437 form of the UTF-8 `text`, cut to the capacity; the bytes
    // beyond the new length are left as they were.
    constexpr void assign(std::string_view text) {
        std::size_t n = 0;
        ForEachCp437Byte(text, [&](char c) {
            if (n < N) chars[n++] = c;
        });
        len = static_cast<std::uint8_t>(n);
    }
    // Sets the text to `bytes` as they are (CP437 already), cut to the capacity.
    constexpr void AssignCp437Bytes(std::string_view bytes) {
        const std::size_t n = std::min(bytes.size(), N);
        for (std::size_t i = 0; i < n; ++i) chars[i] = bytes[i];
        len = static_cast<std::uint8_t>(n);
    }
    // A length byte beyond the capacity (a damaged record) reads as the full capacity.
    constexpr std::size_t size() const { return std::min<std::size_t>(len, N); }
    constexpr bool empty() const { return size() == 0; }
    // The CP437 bytes.
    constexpr std::string_view view() const { return {chars, size()}; }
    std::string str() const { return std::string(view()); }

    // Equal as counted strings: same length, same characters; bytes beyond the length ignored.
    friend constexpr bool operator==(const CountedString& a, const CountedString& b) {
        return a.len == b.len && a.view() == b.view();
    }
    // Holds exactly the CP437 form of the UTF-8 `text` (not cut: a longer text is not equal).
    friend constexpr bool operator==(const CountedString& a, std::string_view text) {
        std::size_t n = 0;
        bool same = true;
        ForEachCp437Byte(text, [&](char c) {
            same = same && n < a.size() && a.chars[n] == c;
            ++n;
        });
        return same && a.len == n;
    }
    friend constexpr bool operator==(const CountedString& a, const char* text) {
        return a == std::string_view(text);
    }
};

using String10 = CountedString<10>;
using String12 = CountedString<12>;
using String20 = CountedString<20>;
using String30 = CountedString<30>;
using String40 = CountedString<40>;
using String60 = CountedString<60>;
using String80 = CountedString<80>;
using String255 = CountedString<255>;
using FNStr = CountedString<15>;

static_assert(sizeof(String10) == 11);
static_assert(sizeof(String20) == 21);
static_assert(sizeof(String30) == 31);
static_assert(sizeof(String60) == 61);
static_assert(sizeof(FNStr) == 16);
static_assert(sizeof(String255) == 256);
static_assert(alignof(String20) == 1);

}  // namespace kalviron
