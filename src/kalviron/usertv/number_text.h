// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kalviron {

// The one conversion from text to number of the numeric lines. The whole text must be: blanks,
// an optional "+" or "-", then decimal digits or "$" and hexadecimal digits, up to the end.
// Decimal magnitudes stop at 2147483647 (so "-2147483648" is refused); hexadecimal values take
// any 32 bits, read as signed ("$80000000" is -2147483648, "$FFFFFFFF" is -1). Nothing else
// converts: an empty text, a lone sign or "$", a trailing blank.
std::optional<std::int32_t> TextToLong(std::string_view text);

// The decimal text of a value: "-" before a negative one, no leading zeros, no "+", no blanks.
std::string LongToText(std::int64_t value);

}  // namespace kalviron
