// SPDX-License-Identifier: MIT
#include "kalviron/framework/controls/hot_key.h"

#include "kalviron/framework/terminal/cp437.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/views/t_group.h"
#include "kalviron/framework/views/t_view.h"

namespace kalviron {

namespace {

char UpCase(char c) {
    return static_cast<char>(Cp437UpCase(static_cast<std::uint8_t>(c)));
}

}  // namespace

char HotKey(std::string_view title) {
    const std::size_t at = title.find('~');
    if (at == std::string_view::npos || at + 1 >= title.size()) return 0;
    const char c = title[at + 1];
    return c == '~' ? 0 : UpCase(c);
}

bool IsHotKeyEvent(const TView& view, char hotKey, const TEvent& event) {
    if (hotKey == 0 || event.What != evKeyDown) return false;
    const std::uint16_t alt = GetAltCode(hotKey);
    if (alt != 0 && event.KeyDown.KeyCode == alt) return true;
    const char typed = UpCase(static_cast<char>(event.KeyDown.CharCode()));
    // A letter with no Alt key code of its own (Ö) comes as itself with the Alt shift state.
    const bool altLetter = (event.KeyDown.ShiftState & kbAltShift) != 0;
    if (alt == 0 && altLetter && typed == hotKey) return true;
    const bool postProcess = view.Owner != nullptr && view.Owner->Phase == TPhase::phPostProcess;
    return postProcess && typed == hotKey;
}

}  // namespace kalviron
