// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace kalviron {

// Decodes UTF-8 one byte at a time (typed text arrives so). Overlong forms, surrogates, values
// above U+10FFFF and stray continuation bytes are rejected; a sequence cut short by a byte that
// cannot continue it is dropped and that byte starts afresh.
class Utf8Decoder {
  public:
    enum class Step { Pending, Done, Invalid };

    // Done: `ch` holds the character completed by `b`. Pending: more bytes are needed.
    // Invalid: `b` completes nothing and was dropped.
    constexpr Step Feed(std::uint8_t b, char32_t& ch) {
        if (needed_ == 0) return Start(b, ch);
        if (!IsContinuation(b)) {
            needed_ = 0;  // cut short: drop it, and let this byte begin anew
            return Start(b, ch);
        }
        value_ = (value_ << 6) | (b & 0x3Fu);
        if (--needed_ > 0) return Step::Pending;
        if (value_ < min_ || value_ > 0x10FFFF || (value_ >= 0xD800 && value_ <= 0xDFFF)) {
            return Step::Invalid;
        }
        ch = value_;
        return Step::Done;
    }
    constexpr bool Pending() const { return needed_ > 0; }
    constexpr void Reset() { needed_ = 0; }

    static constexpr bool IsContinuation(std::uint8_t b) { return (b & 0xC0) == 0x80; }

  private:
    constexpr Step Start(std::uint8_t b, char32_t& ch) {
        if (b < 0x80) {
            ch = b;
            return Step::Done;
        }
        if (b >= 0xC2 && b <= 0xDF) {
            Begin(b & 0x1Fu, 0x80, 1);
        } else if (b >= 0xE0 && b <= 0xEF) {
            Begin(b & 0x0Fu, 0x800, 2);
        } else if (b >= 0xF0 && b <= 0xF4) {
            Begin(b & 0x07u, 0x10000, 3);
        } else {
            return Step::Invalid;  // a stray continuation byte, or a lead that is never valid
        }
        return Step::Pending;
    }
    constexpr void Begin(char32_t value, char32_t min, int needed) {
        value_ = value;
        min_ = min;
        needed_ = needed;
    }

    char32_t value_ = 0;
    char32_t min_ = 0;  // the smallest value the sequence may encode (rejects overlong forms)
    int needed_ = 0;    // continuation bytes still to come
};

}  // namespace kalviron
