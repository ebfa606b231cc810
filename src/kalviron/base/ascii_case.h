// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace kalviron {

// Case as every name and keyword here folds it: the 26 ASCII letters only, whatever the locale,
// so a CP437 or UTF-8 byte above 127 is never changed. Hot keys alone also fold the code page's
// letters (Cp437UpCase, framework/terminal/cp437.h), as a label may mark "~Ö~"; below 128 theirs
// is this fold.
constexpr bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string UpperAscii(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), AsciiUpper);
    return out;
}

inline std::string LowerAscii(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), AsciiLower);
    return out;
}

constexpr bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

}  // namespace kalviron
