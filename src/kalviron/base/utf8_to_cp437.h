// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "kalviron/base/code_page_437.h"
#include "kalviron/base/utf8_decoder.h"

namespace kalviron {

// The one conversion of a program's UTF-8 text to the CP437 that every text is held in: hands
// `put` one byte per character, in order, and returns how many characters became
// kNoCp437Form. A character with a CP437 form becomes its byte; ASCII, the control characters
// included, passes byte for byte; any other character, and every malformed UTF-8 sequence,
// becomes '?'. Every character is one byte: a cut of the result never splits a character.
template <class Put>
constexpr std::size_t ForEachCp437Byte(std::string_view utf8, Put&& put) {
    std::size_t replaced = 0;
    auto replace = [&] {
        put(kNoCp437Form);
        ++replaced;
    };
    Utf8Decoder decoder;
    for (const char c : utf8) {
        const auto b = static_cast<std::uint8_t>(c);
        // The decoder drops a sequence that a byte cuts short without a word: it counts here.
        if (decoder.Pending() && !Utf8Decoder::IsContinuation(b)) replace();
        char32_t ch = 0;
        const Utf8Decoder::Step step = decoder.Feed(b, ch);
        if (step == Utf8Decoder::Step::Pending) continue;
        std::optional<std::uint8_t> byte;  // none: malformed, or no CP437 form
        if (step == Utf8Decoder::Step::Done) {
            byte = ch < 0x80 ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(ch))
                             : UnicodeToCp437(ch);
        }
        if (byte) {
            put(static_cast<char>(*byte));
        } else {
            replace();
        }
    }
    if (decoder.Pending()) replace();  // cut short by the end of the text
    return replaced;
}

}  // namespace kalviron
