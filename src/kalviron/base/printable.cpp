// SPDX-License-Identifier: MIT
#include "kalviron/base/printable.h"

#include <cstddef>

namespace kalviron {

namespace {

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
        // C1 controls are U+0080 to U+009F: C2 80 to C2 9F.
        const bool control = length == 1 ? (bytes[i] < 0x20 || bytes[i] == 0x7F)
                                         : length == 2 && bytes[i] == 0xC2 && bytes[i + 1] < 0xA0;
        if (length == 0) {
            AppendEscape(out, bytes[i]);
            ++i;
        } else if (control) {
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
