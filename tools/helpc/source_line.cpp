// SPDX-License-Identifier: MIT
#include "source_line.h"

#include <cstdint>
#include <cstdio>

#include "kalviron/framework/terminal/cp437.h"

namespace kalviron {

namespace {

// Turns one raw line of UTF-8 source into code page 437 text, or returns the first fault with its
// column. DecodeSourceLine feeds the bytes to a decoder and hands each finished character to
// AddCharacter, which expands tabs and refuses what a help text cannot hold. Columns count source
// characters from 1, so a tab is one column although it may become several blanks.
constexpr int kTabWidth = 8;

// "U+6771": a character named by its code point.
std::string CodePointName(char32_t u) {
    char digits[8] = {};
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(u));
    return std::string("U+") + digits;
}

SourceLineFault CutShort(int column) {
    return {column, "malformed UTF-8: a character cut short"};
}

// Appends one character of the source to the line's text.
std::optional<SourceLineFault> AddCharacter(int column, char32_t ch, std::string& text) {
    if (ch == '\t') {
        // Fills up to the next multiple of 8: after 3 characters it adds 5 blanks, after 8 it adds
        // 8.
        text.append(kTabWidth - text.size() % kTabWidth, ' ');
        return std::nullopt;
    }
    if (ch < 0x20 || ch == 0x7F) {
        return SourceLineFault{column, "control character " + std::to_string(ch) + " in the text"};
    }
    if (ch < 0x80) {
        text.push_back(static_cast<char>(ch));
        return std::nullopt;
    }
    const std::optional<std::uint8_t> byte = UnicodeToCp437(ch);
    if (!byte) {
        return SourceLineFault{column,
                               "character " + CodePointName(ch) + " has no code page 437 form"};
    }
    if (*byte < 0x20 || *byte == 0x7F) {
        // The glyph of a control code would be the code itself in the file (10 ends a line).
        return SourceLineFault{
            column, "character " + CodePointName(ch) + " is code page 437's control code " +
                        std::to_string(*byte) + ", which a help text cannot hold"};
    }
    text.push_back(static_cast<char>(*byte));
    return std::nullopt;
}

}  // namespace

std::optional<SourceLineFault> DecodeSourceLine(std::string_view raw, std::string& text) {
    // Only one '\r' at the end, from a CRLF line, is dropped; elsewhere it is refused as a control
    // character.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    text.clear();
    Utf8Decoder decoder;
    int column = 0;  // of the character being read
    for (const char c : raw) {
        const auto b = static_cast<std::uint8_t>(c);
        // A byte starts a new character unless it continues a pending one. If one was pending,
        // column still points at it when the fault is returned.
        if (!decoder.Pending() || !Utf8Decoder::IsContinuation(b)) {
            if (decoder.Pending()) return CutShort(column);
            ++column;
        }
        char32_t ch = 0;
        const Utf8Decoder::Step step = decoder.Feed(b, ch);
        if (step == Utf8Decoder::Step::Pending) continue;
        if (step == Utf8Decoder::Step::Invalid) {
            char hex[8] = {};
            std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(b));
            return SourceLineFault{column, std::string("malformed UTF-8 (byte ") + hex + ")"};
        }
        if (auto fault = AddCharacter(column, ch, text)) return fault;
    }
    // The line ended in the middle of a character.
    if (decoder.Pending()) return CutShort(column);
    return std::nullopt;
}

}  // namespace kalviron
