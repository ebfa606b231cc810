#pragma once

#include <array>
#include <cstdint>

#include "kalviron/base/counted_string.h"

// Digit values by character, for the characters '0' (30h) to 'f' (66h): '0'-'9' are 0-9,
// 'A'-'F' and 'a'-'f' are 10-15, the characters between hold 0.
inline constexpr char kHexArrayFirst = '0';
inline constexpr char kHexArrayLast = 'f';
extern std::array<std::uint8_t, kHexArrayLast - kHexArrayFirst + 1> HexArray;
// Hex digits by value 0-15, upper case.
extern std::array<char, 16> HexStrArray;

// Fills both tables; the application object does it once, before any dialog exists.
void FillHexTables();

// The value of a text of hex digits, most significant first; an empty text is 0. A character
// outside '0'..'f' counts as the digit 0. No overflow is detected: beyond eight digits the
// value keeps its low 32 bits.
std::int32_t HexToLongInt(String255 HexStr);
