// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "kalviron/framework/views/t_menu_view.h"

namespace kalviron {

class TMenuSession;

// The top row of the application: the titles of its menus. Made with no menu, it is a blank row
// in the bar's colour that takes nothing.
//
// With menus, in the program's own loop (a modal dialog keeps the keys to itself): F10 (or the
// command cmMenu, which a status key may give) drops the first menu down, Alt and a title's hot
// letter drops that one, a click on a title drops it. While a menu is open, Left and Right go
// from menu to menu, Up and Down along the items (separators and disabled items are skipped),
// Enter or an item's hot letter chooses it, Esc closes one level (a submenu, the menu, then the
// bar), a click outside or on the open title closes them all. A chosen item's command comes
// next from GetEvent, as an evCommand, once the menu is closed. A command that arrives while a
// menu is open (a status key, a posted command) closes it and then reaches the program; a
// broadcast (a timer's, a posted one) reaches the program's views and leaves it open. An item's
// KeyCode sends its command at any time, as long as the command is enabled (TView::CommandEnabled);
// a disabled command's items are drawn disabled, and an open menu follows a change of the enabled
// commands at once.
class TMenuBar : public TMenuView {
  public:
    explicit TMenuBar(const TRect& bounds);
    TMenuBar(const TRect& bounds, std::vector<TMenuItem> menu);
    ~TMenuBar() override;

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    // While a menu is open: the highlighted item's context (the deepest menu's).
    std::uint16_t GetHelpCtx() override;
    // Runs an open menu until it is closed: the chosen command, or 0.
    std::uint16_t Execute() override;
    TRect ItemBounds(int index) const override;

    const std::vector<TMenuItem>& Menu() const { return menu_; }
    // Not while a menu is open.
    void SetMenu(std::vector<TMenuItem> menu);

  private:
    void Open(int title, const TEvent* mouseDown);
    int TitleForKey(const TEvent& event) const;

    std::vector<TMenuItem> menu_;
    TMenuSession* session_ = nullptr;  // while a menu is open
    int opening_ = -1;                 // the title to drop down when it opens
    TEvent openingClick_;              // or the click that opened it
};

}  // namespace kalviron
