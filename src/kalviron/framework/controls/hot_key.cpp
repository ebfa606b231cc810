// SPDX-License-Identifier: MIT
#include "kalviron/framework/controls/hot_key.h"

#include <optional>

#include "kalviron/base/unicode_text.h"
#include "kalviron/framework/terminal/cp437.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/views/t_group.h"
#include "kalviron/framework/views/t_view.h"

namespace kalviron {

namespace {

// Finds the hot key that a title marks with '~' and tests key events against it. Both sides meet
// as one upper-case CP437 byte, with 0 standing for no hot key.
char UpCase(char c) {
    return static_cast<char>(Cp437UpCase(static_cast<std::uint8_t>(c)));
}

}  // namespace

char HotKey(std::string_view title) {
    const std::size_t at = title.find('~');
    // A '~' at the end or directly followed by another marks nothing.
    if (at == std::string_view::npos || at + 1 >= title.size() || title[at + 1] == '~') return 0;
    const std::string_view rest = title.substr(at + 1);
    const char32_t c = FirstCodePoint(rest.substr(0, NextGraphemeEnd(rest, 0)));
    const std::optional<std::uint8_t> byte = UnicodeToCp437(c);
    // Control codes are refused as hot keys; "Sa~v~e" gives 'V'.
    return byte && *byte >= 0x20 ? UpCase(static_cast<char>(*byte)) : 0;
}

bool IsHotKeyEvent(const TView& view, char hotKey, const TEvent& event) {
    // A view without an owner never counts as post-process, so the character typed alone is not
    // accepted for it.
    const bool postProcess = view.Owner != nullptr && view.Owner->Phase == TPhase::phPostProcess;
    return hotKey != 0 && TypedHotKey(event, postProcess) == hotKey;
}

}  // namespace kalviron
