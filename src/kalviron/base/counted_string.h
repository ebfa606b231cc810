// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace kalviron {

// A counted string of fixed capacity N: one length byte, then N character bytes, of which the
// first `len` are valid. All N + 1 bytes are stored, so it can sit inside packed byte records
// and be written to a file or stream whole. Characters are code page 437 bytes.
template <std::size_t N>
struct CountedString {
    static_assert(N >= 1 && N <= 255, "a counted string holds 1 to 255 characters");
    static constexpr std::size_t Capacity = N;

    std::uint8_t len = 0;
    char chars[N] = {};

    constexpr CountedString() = default;
    // Longer texts are cut to the capacity.
    constexpr CountedString(std::string_view text) { assign(text); }  // NOLINT: implicit on purpose
    CountedString(const char* text) : CountedString(std::string_view(text)) {}

    constexpr void assign(std::string_view text) {
        const std::size_t n = std::min(text.size(), N);
        for (std::size_t i = 0; i < n; ++i) chars[i] = text[i];
        len = static_cast<std::uint8_t>(n);
    }
    // A length byte beyond the capacity (a damaged record) reads as the full capacity.
    constexpr std::size_t size() const { return std::min<std::size_t>(len, N); }
    constexpr bool empty() const { return size() == 0; }
    constexpr std::string_view view() const { return {chars, size()}; }
    std::string str() const { return std::string(view()); }

    // Equal as counted strings: same length, same characters; bytes beyond the length ignored.
    friend constexpr bool operator==(const CountedString& a, const CountedString& b) {
        return a.len == b.len && a.view() == b.view();
    }
    friend constexpr bool operator==(const CountedString& a, std::string_view b) {
        return a.len == b.size() && a.view() == b;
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
