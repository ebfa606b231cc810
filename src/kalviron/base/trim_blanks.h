// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace kalviron {

// A blank, to every trim here: code 32 only; tabs and other control characters stay, as people
// type names and values with the space bar.
constexpr bool IsBlank(char c) {
    return c == ' ';
}

// The text without the blanks at its end (a help source's line keeps those at its start).
constexpr std::string_view TrimTrailingBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The text without the blanks at its start (a number's text may have blanks before it only).
constexpr std::string_view TrimLeadingBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

// The text without the blanks at either end.
constexpr std::string_view TrimBlanks(std::string_view text) {
    return TrimTrailingBlanks(TrimLeadingBlanks(text));
}

}  // namespace kalviron
