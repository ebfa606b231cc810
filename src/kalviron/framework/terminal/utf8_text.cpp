// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/utf8_text.h"

namespace kalviron {

// Converts text between UTF-8 and code page 437 a character at a time. The count of replaced
// characters travels beside the converted text, and the plain-string form drops it.
TCp437Text Utf8ToCp437Text(std::string_view utf8) {
    TCp437Text out;
    // Each CP437 byte comes from at least one UTF-8 byte, so this is enough.
    out.Text.reserve(utf8.size());
    out.Replaced = ForEachCp437Byte(utf8, [&out](char c) { out.Text.push_back(c); });
    return out;
}

std::string Utf8ToCp437(std::string_view utf8) {
    return Utf8ToCp437Text(utf8).Text;
}

std::string Cp437TextToUtf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (const char c : cp437) {
        const auto b = static_cast<std::uint8_t>(c);
        if (b < 0x20 || b == 0x7F) {
            out.push_back(c);
        } else {
            AppendUtf8(out, Cp437ToUnicode(b));
        }
    }
    return out;
}

}  // namespace kalviron
