// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kalviron {

// The text rules of the library's input lines, as plain functions over CP437 byte strings so
// that each rule is written once and can be tested without a screen.

// Turns "a" to "z" into capitals; every other byte (the upper half of the code page included)
// stays as it is.
std::string UpCaseAscii(std::string_view text);

// The packed form of a text: capitals when `allCaps`, then leading and trailing blanks
// (code 32 only; tabs and other control characters stay) removed.
std::string PackText(std::string_view text, bool allCaps);

// True when every character is a hexadecimal digit; true for the empty text.
bool IsHexText(std::string_view text);
// The value of a hexadecimal text in 16-bit arithmetic (a longer text gives the value of its
// last four digits); 0 for an empty text or one that is not hexadecimal.
std::uint16_t HexTextValue(std::string_view text);
// Exactly four hexadecimal digits with leading zeros and capitals: 175 gives "00AF".
std::string HexWordText(std::uint16_t value);

// The date test proper, on the first 10 characters of a text without blanks: month, day and
// year of one to four digits each, separated by one character each, from "0" to "9", "/" and
// "-" only; month 1 to 12, day 1 to 31, year 1 to 99 or 1900 to 2100. The empty text, "/  /"
// and "//" are accepted as no date.
bool DateTestAccepts(std::string_view text);

enum class DateVerdict {
    Accepted,  // the text stays as typed
    Emptied,   // the text held only the separators of an empty date: it becomes empty
    Refused,
};
// The check of a date line's text: its first 30 characters without any blank, then the test.
DateVerdict CheckDateText(std::string_view text);

enum class NameVerdict {
    Accepted,
    NoLetterFirst,  // a non-empty text that does not begin with a letter
    InvalidChar,    // a character other than letters, blank, apostrophe, comma, hyphen
};
NameVerdict CheckNameText(std::string_view text);
// The last name first: the first 30 characters split at their last blank into "after, before",
// cut to 30. Empty when the text needs no change (it already holds a comma, or has no blank).
std::optional<std::string> ReorderName(std::string_view text);

// A telephone number with its dashes: the first 12 characters without their first "(" and
// first ")", then a dash as the 4th and as the 8th character (a blank there becomes the dash,
// anything else gets one inserted before it), never more than 12 characters.
std::string FormatPhone(std::string_view text);

}  // namespace kalviron
