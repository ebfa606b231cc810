// SPDX-License-Identifier: MIT
#include "kalviron/usertv/text_rules.h"

#include <algorithm>
#include <array>

#include "kalviron/base/ascii_case.h"
#include "kalviron/base/hex_digits.h"
#include "kalviron/base/trim_blanks.h"

namespace kalviron {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Head(std::string_view text, std::size_t n) {
    return text.substr(0, std::min(n, text.size()));
}

// Reads a run of at most four digits from `pos`; nullopt when there is none.
std::optional<int> ReadDateNumber(std::string_view text, std::size_t& pos) {
    int value = 0;
    std::size_t digits = 0;
    while (digits < 4 && pos < text.size() && IsDigit(text[pos])) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    return value;
}

// The 4th and 8th characters of a telephone number, once it is longer than `minLength`: a
// dash, a blank made a dash, or a dash inserted before anything else; the number never grows
// beyond 12 characters.
void PutDash(std::string& phone, std::size_t index, std::size_t minLength) {
    if (phone.size() <= minLength) return;
    if (phone[index] == '-') return;
    if (phone[index] == ' ') {
        phone[index] = '-';
        return;
    }
    phone.insert(index, 1, '-');
    if (phone.size() > 12) phone.resize(12);
}

}  // namespace

std::string UpCaseAscii(std::string_view text) {
    return UpperAscii(text);
}

std::string PackText(std::string_view text, bool allCaps) {
    const std::string copy = allCaps ? UpCaseAscii(text) : std::string(text);
    return std::string(TrimBlanks(copy));
}

bool IsHexText(std::string_view text) {
    return IsHexDigits(text);
}

std::uint16_t HexTextValue(std::string_view text) {
    if (!IsHexText(text)) return 0;
    // The low 16 bits of the value are those that 16-bit arithmetic keeps.
    return static_cast<std::uint16_t>(HexDigitsValue(text));
}

std::string HexWordText(std::uint16_t value) {
    return HexText(value, 4);
}

bool DateTestAccepts(std::string_view text) {
    text = Head(text, 10);
    if (text.empty() || text == "/  /" || text == "//") return true;
    if (text.size() < 6) return false;
    const bool allowed = std::all_of(text.begin(), text.end(),
                                     [](char c) { return IsDigit(c) || c == '/' || c == '-'; });
    if (!allowed) return false;

    std::size_t pos = 0;
    std::array<int, 3> numbers{};
    for (std::size_t n = 0; n < numbers.size(); ++n) {
        if (n > 0) ++pos;  // the separator, whatever it is
        const std::optional<int> number = ReadDateNumber(text, pos);
        if (!number) return false;
        numbers[n] = *number;
    }
    const int month = numbers[0], day = numbers[1], year = numbers[2];
    if (month < 1 || month > 12) return false;
    if (day < 1 || day > 31) return false;
    return (year >= 1 && year <= 99) || (year >= 1900 && year <= 2100);
}

DateVerdict CheckDateText(std::string_view text) {
    std::string copy(Head(text, 30));
    std::erase(copy, ' ');
    if (copy == "//") return DateVerdict::Emptied;
    return DateTestAccepts(copy) ? DateVerdict::Accepted : DateVerdict::Refused;
}

NameVerdict CheckNameText(std::string_view text) {
    if (!text.empty() && !IsAsciiLetter(text.front())) return NameVerdict::NoLetterFirst;
    const bool allowed = std::all_of(text.begin(), text.end(), [](char c) {
        return IsAsciiLetter(c) || c == ' ' || c == '\'' || c == ',' || c == '-';
    });
    return allowed ? NameVerdict::Accepted : NameVerdict::InvalidChar;
}

std::optional<std::string> ReorderName(std::string_view text) {
    const std::string_view copy = Head(text, 30);
    if (copy.find(',') != std::string_view::npos) return std::nullopt;
    const std::size_t blank = copy.rfind(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    std::string reordered(copy.substr(blank + 1));
    reordered += ", ";
    reordered += copy.substr(0, blank);
    if (reordered.size() > 30) reordered.resize(30);
    return reordered;
}

std::string FormatPhone(std::string_view text) {
    std::string phone(Head(text, 12));
    for (char bracket : {'(', ')'}) {
        const std::size_t at = phone.find(bracket);
        if (at != std::string::npos) phone.erase(at, 1);
    }
    PutDash(phone, 3, 3);
    PutDash(phone, 7, 8);  // "555-1212" is complete without a dash after it
    return phone;
}

}  // namespace kalviron
