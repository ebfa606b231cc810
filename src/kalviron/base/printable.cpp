// SPDX-License-Identifier: MIT
#include "kalviron/base/printable.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "kalviron/base/utf8_decoder.h"

namespace kalviron {

namespace {

struct CodeRange {
    char32_t first;
    char32_t last;
};

// Characters that act on a terminal instead of showing, or reorder or hide the text around them:
// the controls (C0, DEL, C1), the bidirectional marks, embeddings, overrides and isolates, the
// zero-width and other invisible format characters, the line and paragraph separators and the
// tag characters. In ascending order.
constexpr CodeRange kHidden[] = {
    {0x00, 0x1F},        // C0
    {0x7F, 0x9F},        // DEL, C1
    {0x061C, 0x061C},    // Arabic letter mark
    {0x180E, 0x180E},    // Mongolian vowel separator
    {0x200B, 0x200F},    // zero width space, non-joiner, joiner; left-to-right, right-to-left mark
    {0x2028, 0x202E},    // line and paragraph separators; embeddings, pop, overrides
    {0x2060, 0x2064},    // word joiner, invisible operators
    {0x2066, 0x206F},    // isolates; deprecated format characters
    {0xFEFF, 0xFEFF},    // zero width no-break space (byte order mark)
    {0xFFF9, 0xFFFB},    // interlinear annotation
    {0xE0001, 0xE0001},  // language tag
    {0xE0020, 0xE007F},  // tag characters
};
static_assert(std::is_sorted(std::begin(kHidden), std::end(kHidden),
                             [](CodeRange a, CodeRange b) { return a.last < b.first; }));

bool IsHidden(char32_t code) {
    const auto* range = std::lower_bound(std::begin(kHidden), std::end(kHidden), code,
                                         [](CodeRange r, char32_t c) { return r.last < c; });
    return range != std::end(kHidden) && range->first <= code;
}

void AppendEscape(std::string& out, unsigned char byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    switch (byte) {
        case 0x1B:
            out += "\\e";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
    }
}

}  // namespace

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto escape = [&out, text](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k)
            AppendEscape(out, static_cast<unsigned char>(text[k]));
    };
    Utf8Decoder decoder;
    std::size_t start = 0;  // where the character being decoded began
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(text[i]);
        if (!decoder.Pending()) {
            start = i;
        } else if (!Utf8Decoder::IsContinuation(b)) {
            escape(start, i);  // cut short: its bytes are no character, and `b` starts anew
            start = i;
        }
        char32_t ch = 0;
        switch (decoder.Feed(b, ch)) {
            case Utf8Decoder::Step::Pending:
                break;
            case Utf8Decoder::Step::Invalid:
                escape(start, i + 1);
                break;
            case Utf8Decoder::Step::Done:
                if (IsHidden(ch)) {
                    escape(start, i + 1);
                } else {
                    out.append(text.substr(start, i + 1 - start));
                }
                break;
        }
    }
    if (decoder.Pending()) escape(start, text.size());  // cut short by the end
    return out;
}

}  // namespace kalviron
