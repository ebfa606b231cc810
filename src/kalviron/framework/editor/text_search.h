// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string_view>

#include "kalviron/framework/editor/text_position.h"

namespace kalviron {

class TTextBuffer;

// Where a text was found: from Begin to End, in one line.
struct TTextMatch {
    TTextPos Begin;
    TTextPos End;
};

// The first `needle` (one line of UTF-8) at or after `from`, searching to the end and then from
// the start (`wrap`). Without `matchCase`, ASCII letters match in either case; other letters
// match only themselves.
std::optional<TTextMatch> FindInText(const TTextBuffer& text, std::string_view needle,
                                     TTextPos from, bool matchCase, bool wrap);

}  // namespace kalviron
