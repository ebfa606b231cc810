// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace kalviron::trim_cases {

// A text without its blanks at either end, at its end alone and at its start alone, as every
// trim here takes them: code 32 only. The base's trims, the packed lines and the numbers' texts
// pass it.
struct Case {
    std::string_view text;
    std::string_view trimmed;
    std::string_view trailingTrimmed;
    std::string_view leadingTrimmed;
};

inline constexpr Case kCases[] = {
    {"", "", "", ""},
    {"   ", "", "", ""},
    {" x", "x", " x", "x"},
    {"x ", "x", "x", "x "},
    {" 1 000 ", "1 000", " 1 000", "1 000 "},
    {"\tx\t", "\tx\t", "\tx\t", "\tx\t"},
    {" \t ", "\t", " \t", "\t "},
    {"\xC3\xA4 ", "\xC3\xA4", "\xC3\xA4", "\xC3\xA4 "},
};

}  // namespace kalviron::trim_cases
