/*
 * Finds the marked letter of a title and matches key events against it. Alt with the letter
 * matches in any phase, the letter alone only while the owner is in its post-process phase.
 */
#include "kalviron/framework/controls/hot_key.h"

#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/views/t_group.h"
#include "kalviron/framework/views/t_view.h"

namespace {

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

char HotKey(std::string_view title) {
    const std::size_t at = title.find('~');
    if (at == std::string_view::npos || at + 1 >= title.size()) return 0;
    const char c = title[at + 1];
    // "~~" marks nothing, so it gives 0, which IsHotKeyEvent never matches.
    return c == '~' ? 0 : UpperAscii(c);
}

bool IsHotKeyEvent(const TView& view, char hotKey, const TEvent& event) {
    if (hotKey == 0 || event.What != evKeyDown) return false;
    const std::uint16_t alt = GetAltCode(hotKey);
    if (alt != 0 && event.KeyDown.KeyCode == alt) return true;
    const bool postProcess = view.Owner != nullptr && view.Owner->Phase == TPhase::phPostProcess;
    return postProcess && UpperAscii(static_cast<char>(event.KeyDown.CharCode())) == hotKey;
}
