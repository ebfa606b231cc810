// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace kalviron {

// The text without the blanks at either end: code 32 only, tabs and other control characters
// stay, as people type names and values with the space bar.
constexpr std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace kalviron
