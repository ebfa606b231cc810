// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include "kalviron/base/counted_string.h"
#include "kalviron/base/hex_digits.h"

namespace kalviron {

// Digit values by character, for the characters '0' (30h) to 'f' (66h): '0'-'9' are 0-9,
// 'A'-'F' and 'a'-'f' are 10-15, the characters between hold 0.
inline constexpr char kHexArrayFirst = '0';
inline constexpr char kHexArrayLast = 'f';
using THexArray = std::array<std::uint8_t, kHexArrayLast - kHexArrayFirst + 1>;
// Hex digits by value 0-15, upper case.
using THexStrArray = std::array<char, 16>;

// Both tables as the hex-digit rule makes them, at compile time.
constexpr THexArray HexArrayValues() {
    THexArray table{};
    for (char c = kHexArrayFirst; c <= kHexArrayLast; ++c) {
        const int value = HexDigitValue(c);
        table[static_cast<std::size_t>(c - kHexArrayFirst)] =
            static_cast<std::uint8_t>(value < 0 ? 0 : value);
    }
    return table;
}
constexpr THexStrArray HexStrArrayValues() {
    THexStrArray table{};
    for (std::size_t v = 0; v < table.size(); ++v) table[v] = kHexDigits[v];
    return table;
}

// The tables hold their digits from the program's start (they are constant-initialised), so a
// call made before the fill step reads them right too.
extern constinit THexArray HexArray;
extern constinit THexStrArray HexStrArray;

// Fills both tables; the application object does it once, before any dialog exists.
void FillHexTables();

// The value of a text of hex digits, most significant first; an empty text is 0. A character
// outside '0'..'f' counts as the digit 0. No overflow is detected: beyond eight digits the
// value keeps its low 32 bits.
std::int32_t HexToLongInt(String255 HexStr);

}  // namespace kalviron
