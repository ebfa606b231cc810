// SPDX-License-Identifier: MIT
#include "kalviron/usertv/number_text.h"

#include "kalviron/base/hex_digits.h"
#include "kalviron/base/trim_blanks.h"

namespace kalviron {

namespace {

int DigitValue(char c, bool hex) {
    if (hex) return HexDigitValue(c);
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

}  // namespace

std::optional<std::int32_t> TextToLong(std::string_view text) {
    text = TrimLeadingBlanks(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const bool hex = i < text.size() && text[i] == '$';
    if (hex) ++i;
    if (i == text.size()) return std::nullopt;  // no digit at all

    // Accumulated in 64 bits so that every limit is checked before it could wrap.
    const std::uint64_t limit = hex ? 0xFFFFFFFFull : 2147483647ull;
    const std::uint64_t base = hex ? 16 : 10;
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], hex);
        if (digit < 0) return std::nullopt;
        magnitude = magnitude * base + static_cast<std::uint64_t>(digit);
        if (magnitude > limit) return std::nullopt;
    }
    // Negation in unsigned 32-bit arithmetic: "-$80000000" wraps as the 32-bit machine would.
    std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

std::string LongToText(std::int64_t value) {
    return std::to_string(value);
}

}  // namespace kalviron
