// SPDX-License-Identifier: MIT
#include "kalviron/base/printable.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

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

// The code point of the valid sequence of `length` bytes at `p`.
char32_t CodePoint(const unsigned char* p, std::size_t length) {
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = p[0] & kLeadBits[length];
    for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (p[i] & 0x3F);
    return code;
}

// The length of the valid UTF-8 sequence at `p` (of `left` bytes), or 0 where there is none:
// no overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t SequenceLength(const unsigned char* p, std::size_t left) {
    const unsigned char lead = p[0];
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (left < length || p[1] < low || p[1] > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
    }
    return length;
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
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(bytes + i, text.size() - i);
        if (length == 0) {
            AppendEscape(out, bytes[i]);
            ++i;
        } else if (IsHidden(CodePoint(bytes + i, length))) {
            for (std::size_t k = 0; k < length; ++k) AppendEscape(out, bytes[i + k]);
            i += length;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

}  // namespace kalviron
