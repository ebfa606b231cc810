// SPDX-License-Identifier: MIT
#include "kalviron/framework/editor/text_search.h"

#include <algorithm>

#include "kalviron/base/ascii_case.h"
#include "kalviron/framework/editor/text_buffer.h"

namespace kalviron {

namespace {

// Searches a TTextBuffer line by line for a needle that lies within one line. FindInText clamps
// the start, picks the order of lines and hands each to FindInLine, which compares exactly or with
// ASCII letters folded. Folding works byte by byte, so a match is as long as the needle.
bool SameFolded(char a, char b) {
    return AsciiLower(a) == AsciiLower(b);
}

// The first match in `line` from `from`, npos for none.
std::size_t FindInLine(std::string_view line, std::string_view needle, std::size_t from,
                       bool matchCase) {
    // Keeps the iterator below from being moved past the line's end.
    if (from > line.size()) return std::string_view::npos;
    if (matchCase) return line.find(needle, from);
    const auto it = std::search(line.begin() + static_cast<std::ptrdiff_t>(from), line.end(),
                                needle.begin(), needle.end(), SameFolded);
    return it == line.end() ? std::string_view::npos : static_cast<std::size_t>(it - line.begin());
}

}  // namespace

std::optional<TTextMatch> FindInText(const TTextBuffer& text, std::string_view needle,
                                     TTextPos from, bool matchCase, bool wrap) {
    if (needle.empty() || needle.find('\n') != std::string_view::npos) return std::nullopt;
    from = text.Clamp(from);
    const std::size_t lines = text.LineCount();
    // Each line once from `from`, and the first line's start again after wrapping round.
    const std::size_t steps = wrap ? lines + 1 : lines - from.Line;
    for (std::size_t step = 0; step < steps; ++step) {
        const std::size_t line = (from.Line + step) % lines;
        const std::size_t start = step == 0 ? from.Byte : 0;
        const std::size_t at = FindInLine(text.Line(line), needle, start, matchCase);
        if (at == std::string_view::npos) continue;
        return TTextMatch{{line, at}, {line, at + needle.size()}};
    }
    return std::nullopt;
}

}  // namespace kalviron
