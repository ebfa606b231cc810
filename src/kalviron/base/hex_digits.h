// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kalviron {

// Hexadecimal digits, one rule for every layer: 0-9, A-F and a-f, whatever the locale. All of it
// is constexpr, so tables built from it are right from the program's start.

// Hex digits by value, upper case.
inline constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// The value 0-15 of a hex digit; -1 for any other character.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

constexpr bool IsHexDigit(char c) {
    return HexDigitValue(c) >= 0;
}

// True when every character is a hex digit; true for the empty text.
constexpr bool IsHexDigits(std::string_view text) {
    return std::ranges::all_of(text, IsHexDigit);
}

// The value of a text of hex digits, most significant first; empty is 0. A character that is not
// a digit counts as 0 (callers check first). Keeps the low 32 bits.
constexpr std::uint32_t HexDigitsValue(std::string_view digits) {
    std::uint32_t value = 0;
    for (char c : digits)
        value = value * 16 + static_cast<std::uint32_t>(std::max(HexDigitValue(c), 0));
    return value;
}

// The low `digits` hex digits of a value, upper case, leading zeros kept: HexText(175, 4) is
// "00AF".
inline std::string HexText(std::uint32_t value, std::size_t digits) {
    std::string text(digits, '0');
    for (std::size_t i = digits; i-- > 0; value >>= 4) text[i] = kHexDigits[value & 0xF];
    return text;
}

}  // namespace kalviron
