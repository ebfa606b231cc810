// SPDX-License-Identifier: MIT
#include "kalviron/platform/processor_operation.h"

#include <algorithm>
#include <string_view>

namespace kalviron {

namespace {

// The text alone, no terminating zero: the line goes on after it.
char* PutText(char* out, std::string_view text) {
    return std::copy(text.begin(), text.end(), out);
}

// Fixed-width lower-case hex: `digits` digits, leading zeros kept.
char* PutHex(char* out, std::uint32_t value, int digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    // Works from the last digit back, lowest four bits first: c0h in 2 digits puts '0' at out[1],
    // then 'c' at out[0]. Bits beyond `digits` digits are dropped.
    for (int i = digits - 1; i >= 0; --i) {
        out[i] = kDigits[value & 0xF];
        value >>= 4;
    }
    return out + digits;
}

}  // namespace

std::size_t FormatTraceLine(const ProcessorOperation& operation, char* out) {
    char* p = out;
    using Kind = ProcessorOperation::Kind;
    switch (operation.kind) {
        case Kind::Out:
        case Kind::In:
            p = PutText(p, operation.kind == Kind::Out ? "out " : "in ");
            p = PutHex(p, operation.port, 2);
            *p++ = ' ';
            p = PutHex(p, operation.value & 0xFF, 2);
            break;
        case Kind::ReadCR0:
            // The inner call returns the end of the text, which is where the digits start.
            p = PutHex(PutText(p, "cr0 read "), operation.value, 8);
            break;
        case Kind::WriteCR0:
            p = PutHex(PutText(p, "cr0 write "), operation.value, 8);
            break;
        case Kind::Invalidate:
            p = PutText(p, "invd");
            break;
        case Kind::Disable:
            p = PutText(p, "cli");
            break;
        case Kind::Enable:
            p = PutText(p, "sti");
            break;
    }
    *p++ = '\n';
    // The longest form takes 10 characters of text, 8 digits and the line feed, 19 in all, just
    // kMaxTraceLineLength; a longer form needs that constant raised, as callers size their buffers
    // by it.
    return static_cast<std::size_t>(p - out);
}

}  // namespace kalviron
