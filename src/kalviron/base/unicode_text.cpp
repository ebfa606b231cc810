// SPDX-License-Identifier: MIT
#include "kalviron/base/unicode_text.h"

#include <utf8proc.h>

#include <algorithm>

#include "kalviron/base/utf8_decoder.h"

namespace kalviron {

namespace {

struct CodePoint {
    char32_t Value = 0xFFFD;
    std::size_t Size = 1;
    bool Valid = false;
};

// The code point at `pos` (not past the end); a byte that begins no valid sequence is U+FFFD.
CodePoint DecodeAt(std::string_view utf8, std::size_t pos) {
    utf8proc_int32_t value = -1;
    const utf8proc_ssize_t size =
        utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data() + pos),
                         static_cast<utf8proc_ssize_t>(utf8.size() - pos), &value);
    if (size <= 0 || value < 0) return {};
    return {static_cast<char32_t>(value), static_cast<std::size_t>(size), true};
}

bool IsAscii(char c) {
    return static_cast<unsigned char>(c) < 0x80;
}

// Between two ASCII characters there is always a boundary, but inside CR LF: a place to begin
// a scan anew, since a boundary elsewhere may depend on everything before it.
bool IsAsciiBoundary(std::string_view utf8, std::size_t i) {
    return IsAscii(utf8[i - 1]) && IsAscii(utf8[i]) && !(utf8[i - 1] == '\r' && utf8[i] == '\n');
}

utf8proc_int16_t BoundClass(char32_t c) {
    return utf8proc_get_property(static_cast<utf8proc_int32_t>(c))->boundclass;
}

// Whether a boundary between `before` and `after` holds whatever precedes `before`: the rules
// that look further back (emoji joined by ZWJ, pairs of regional indicators, conjuncts after a
// virama) all need a joiner, an indicator or a mark right before; CR LF and prepended marks hold
// together.
bool IsSureBoundary(char32_t before, char32_t after) {
    const auto first = BoundClass(before);
    if (first == UTF8PROC_BOUNDCLASS_CR || first == UTF8PROC_BOUNDCLASS_PREPEND) return false;
    const auto second = BoundClass(after);
    if (after < 0x80)
        return first != UTF8PROC_BOUNDCLASS_ZWJ && first != UTF8PROC_BOUNDCLASS_REGIONAL_INDICATOR;
    const bool plainFirst = first == UTF8PROC_BOUNDCLASS_OTHER ||
                            first == UTF8PROC_BOUNDCLASS_EXTENDED_PICTOGRAPHIC ||
                            first == UTF8PROC_BOUNDCLASS_CONTROL || first == UTF8PROC_BOUNDCLASS_LF;
    const bool plainSecond =
        second == UTF8PROC_BOUNDCLASS_OTHER || second == UTF8PROC_BOUNDCLASS_EXTENDED_PICTOGRAPHIC;
    return plainFirst && plainSecond;
}

bool IsContinuation(char c) {
    return Utf8Decoder::IsContinuation(static_cast<unsigned char>(c));
}

// A place before `pos` to scan graphemes from anew, found in a few steps back in any common
// script so that a step left on a long line costs no rescan of it.
std::size_t SafeScanStart(std::string_view utf8, std::size_t pos) {
    std::size_t at = pos - 1;
    while (at > 0) {
        if (IsAsciiBoundary(utf8, at)) return at;
        if (!IsContinuation(utf8[at])) {
            std::size_t before = at - 1;
            while (before > 0 && at - before < 4 && IsContinuation(utf8[before])) --before;
            const CodePoint first = DecodeAt(utf8, before);
            const CodePoint second = DecodeAt(utf8, at);
            if (first.Valid && second.Valid && before + first.Size == at &&
                IsSureBoundary(first.Value, second.Value))
                return at;
        }
        --at;
    }
    return 0;
}

constexpr char32_t kVariationSelector16 = 0xFE0F;  // asks for the emoji presentation
constexpr char32_t kFirstRegionalIndicator = 0x1F1E6;
constexpr char32_t kLastRegionalIndicator = 0x1F1FF;

bool AsksForEmoji(std::string_view grapheme) {
    for (std::size_t pos = 0; pos < grapheme.size();) {
        const CodePoint cp = DecodeAt(grapheme, pos);
        if (cp.Valid && cp.Value == kVariationSelector16) return true;
        pos += cp.Size;
    }
    return false;
}

}  // namespace

std::size_t NextGraphemeEnd(std::string_view utf8, std::size_t pos) {
    if (pos >= utf8.size()) return utf8.size();
    const CodePoint first = DecodeAt(utf8, pos);
    std::size_t end = pos + first.Size;
    if (!first.Valid) return end;
    utf8proc_int32_t state = 0;
    auto previous = static_cast<utf8proc_int32_t>(first.Value);
    while (end < utf8.size()) {
        const CodePoint next = DecodeAt(utf8, end);
        const auto value = static_cast<utf8proc_int32_t>(next.Value);
        if (!next.Valid || utf8proc_grapheme_break_stateful(previous, value, &state)) break;
        previous = value;
        end += next.Size;
    }
    return end;
}

std::size_t PrevGraphemeBegin(std::string_view utf8, std::size_t pos) {
    pos = std::min(pos, utf8.size());
    if (pos == 0) return 0;
    std::size_t begin = SafeScanStart(utf8, pos);
    for (;;) {
        const std::size_t end = NextGraphemeEnd(utf8, begin);
        if (end >= pos) return begin;
        begin = end;
    }
}

int GraphemeWidth(std::string_view grapheme) {
    if (grapheme.empty()) return 0;
    const CodePoint base = DecodeAt(grapheme, 0);
    if (!base.Valid) return 1;
    if (base.Value >= kFirstRegionalIndicator && base.Value <= kLastRegionalIndicator) return 2;
    const int width =
        std::clamp(utf8proc_charwidth(static_cast<utf8proc_int32_t>(base.Value)), 0, 2);
    if (width == 1 && AsksForEmoji(grapheme.substr(base.Size))) return 2;
    return width;
}

int TextWidth(std::string_view utf8) {
    return TextWidthBy(utf8, GraphemeWidth);
}

std::size_t FitColumns(std::string_view utf8, int columns) {
    return FitColumnsBy(utf8, columns, GraphemeWidth);
}

char32_t FirstCodePoint(std::string_view grapheme) {
    return grapheme.empty() ? U'\uFFFD' : DecodeAt(grapheme, 0).Value;
}

}  // namespace kalviron
