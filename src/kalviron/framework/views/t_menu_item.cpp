// SPDX-License-Identifier: MIT
#include "kalviron/framework/views/t_menu_item.h"

#include <utility>

#include "kalviron/framework/terminal/cp437.h"
#include "kalviron/framework/terminal/utf8_text.h"
#include "kalviron/framework/views/t_view.h"

namespace kalviron {

// Builds menu trees held by value, and decides which items can be chosen, by which hot letter and
// by which key. Enabled asks the program about a command item's command, but a submenu counts as
// enabled whatever its own command or its items. FindMenuKey relies on it while walking the tree.
bool TMenuItem::Enabled() const {
    if (IsSeparator() || Disabled) return false;
    return IsSubMenu() || TView::CommandEnabled(Command);
}

const TMenuItem* FindMenuKey(const std::vector<TMenuItem>& items, std::uint16_t keyCode) {
    if (keyCode == kbNoKey) return nullptr;
    for (const TMenuItem& item : items) {
        // Skipping a disabled submenu here also silences the keys of everything inside it.
        if (item.Disabled) continue;
        if (item.IsSubMenu()) {
            // Depth first, so of two enabled items with the same key the earlier in menu order
            // wins.
            if (const TMenuItem* found = FindMenuKey(item.Items, keyCode)) return found;
        } else if (item.KeyCode == keyCode && item.Enabled()) {
            return &item;
        }
    }
    return nullptr;
}

char TMenuItem::HotLetter() const {
    const std::size_t open = Name.find('~');
    if (open == std::string::npos) return 0;
    const std::size_t close = Name.find('~', open + 1);
    // "~F~ile" has its tildes at 0 and 2, giving "F"; without a closing tilde the rest of the name
    // is taken.
    const std::string_view marked = std::string_view(Name).substr(
        open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    if (marked.empty()) return 0;
    const TCp437Text letter = Utf8ToCp437Text(marked);
    // A letter the code page lacks cannot be typed as a key.
    if (letter.Text.empty() || (letter.Lossy() && letter.Text[0] == '?')) return 0;
    return static_cast<char>(Cp437UpCase(static_cast<std::uint8_t>(letter.Text[0])));
}

TMenuItem MenuItem(std::string_view name, std::uint16_t command, std::uint16_t helpCtx) {
    TMenuItem item;
    item.Name = name;
    item.Command = command;
    item.HelpCtx = helpCtx;
    return item;
}

// The key text must be passed too: with three arguments the overload above is chosen and the last
// number becomes the help context.
TMenuItem MenuItem(std::string_view name, std::uint16_t command, std::uint16_t keyCode,
                   std::string_view keyText, std::uint16_t helpCtx) {
    TMenuItem item = MenuItem(name, command, helpCtx);
    item.KeyCode = keyCode;
    item.KeyText = keyText;
    return item;
}

// With empty `items` the result is no submenu but a plain item with command 0.
TMenuItem SubMenu(std::string_view name, std::vector<TMenuItem> items, std::uint16_t helpCtx) {
    TMenuItem item = MenuItem(name, 0, helpCtx);
    item.Items = std::move(items);
    return item;
}

TMenuItem MenuSeparator() {
    return TMenuItem{};
}

TMenuItem DisabledItem(TMenuItem item) {
    item.Disabled = true;
    return item;
}

}  // namespace kalviron
