// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kalviron/framework/terminal/commands.h"
#include "kalviron/framework/terminal/keys.h"

namespace kalviron {

// One entry of a menu, and with its SubMenu a whole menu tree, held by value. A program builds
// it with the functions below and hands it to a TMenuBar:
//
//   std::vector<TMenuItem> menus = {
//       SubMenu("~F~ile", {MenuItem("~O~pen...", cmOpen, kbF3, "F3", hcOpen),
//                          MenuSeparator(),
//                          MenuItem("E~x~it", cmQuit, kbAltX, "Alt+X")}),
//       SubMenu("~H~elp", {MenuItem("~A~bout", cmAbout)}),
//   };
//
// Texts are UTF-8. The character between the tildes of Name is the item's hot letter, typed
// alone while its menu is open (or with Alt, for a title of the bar); KeyCode sends Command from
// anywhere in the program, and KeyText shows it at the right ("F3"). A submenu's own Command
// is not used.
struct TMenuItem {
    std::string Name;  // empty: a separator line
    std::uint16_t Command = 0;
    std::uint16_t KeyCode = kbNoKey;
    std::string KeyText;
    std::uint16_t HelpCtx = hcNoContext;  // the status line's hint while it is highlighted
    bool Disabled = false;                // drawn so and skipped, whatever its command
    std::vector<TMenuItem> Items;         // not empty: the item opens this menu

    bool IsSeparator() const { return Name.empty(); }
    bool IsSubMenu() const { return !Items.empty(); }
    // Can be highlighted and chosen: not a separator, not Disabled, and a command item's
    // command enabled in the program (TView::CommandEnabled).
    bool Enabled() const;
    // The hot letter as a typed key gives it: the CP437 character in upper case, 0 for none.
    char HotLetter() const;
};

// The enabled item, anywhere in `items` and their menus, whose KeyCode is `keyCode`; nullptr
// when there is none (kbNoKey matches nothing).
const TMenuItem* FindMenuKey(const std::vector<TMenuItem>& items, std::uint16_t keyCode);

TMenuItem MenuItem(std::string_view name, std::uint16_t command,
                   std::uint16_t helpCtx = hcNoContext);
TMenuItem MenuItem(std::string_view name, std::uint16_t command, std::uint16_t keyCode,
                   std::string_view keyText, std::uint16_t helpCtx = hcNoContext);
TMenuItem SubMenu(std::string_view name, std::vector<TMenuItem> items,
                  std::uint16_t helpCtx = hcNoContext);
TMenuItem MenuSeparator();
// The item, drawn disabled and never chosen.
TMenuItem DisabledItem(TMenuItem item);

}  // namespace kalviron
