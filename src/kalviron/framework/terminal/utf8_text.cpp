// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/utf8_text.h"

#include <cstdint>

namespace kalviron {

namespace {

bool IsContinuation(std::uint8_t b) {
    return (b & 0xC0) == 0x80;
}

}  // namespace

TCp437Text Utf8ToCp437Text(std::string_view utf8) {
    TCp437Text out;
    out.Text.reserve(utf8.size());
    auto replace = [&out] {
        out.Text.push_back(kNoCp437Form);
        ++out.Replaced;
    };
    Utf8Decoder decoder;
    for (const char c : utf8) {
        const auto b = static_cast<std::uint8_t>(c);
        // The decoder drops a sequence that a byte cuts short without a word: it counts here.
        if (decoder.Pending() && !IsContinuation(b)) replace();
        char32_t ch = 0;
        switch (decoder.Feed(b, ch)) {
            case Utf8Decoder::Step::Pending:
                continue;
            case Utf8Decoder::Step::Invalid:
                replace();
                continue;
            case Utf8Decoder::Step::Done:
                break;
        }
        if (ch < 0x80) {
            out.Text.push_back(static_cast<char>(ch));  // control characters too
        } else if (const auto byte = UnicodeToCp437(ch)) {
            out.Text.push_back(static_cast<char>(*byte));
        } else {
            replace();
        }
    }
    if (decoder.Pending()) replace();  // cut short by the end of the text
    return out;
}

std::string Utf8ToCp437(std::string_view utf8) {
    return Utf8ToCp437Text(utf8).Text;
}

}  // namespace kalviron
