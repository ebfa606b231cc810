// SPDX-License-Identifier: MIT
#include "kalviron/framework/views/t_menu_bar.h"

#include <utility>

#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/views/t_group.h"
#include "kalviron/framework/views/t_menu_session.h"
// Inherent: the status line follows the highlighted item, and back when the menu closes.
#include "kalviron/framework/views/t_program.h"
#include "kalviron/framework/views/t_status_line.h"

namespace kalviron {

// Lays the titles out in one row and turns a key, click or command into a modal run of a menu.
// HandleEvent picks the title, and Open leaves it, or the click, in opening_ and openingClick_ for
// Execute, which hands both to a TMenuSession. While session_ is set the bar starts nothing new,
// and SetMenu is refused. The chosen command comes back through Open, which posts it.
TMenuBar::TMenuBar(const TRect& bounds) : TMenuBar(bounds, {}) {}

TMenuBar::TMenuBar(const TRect& bounds, std::vector<TMenuItem> menu)
    : TMenuView(bounds, nullptr), menu_(std::move(menu)) {
    GrowMode = gfGrowHiX;
    Options |= ofPreProcess;
    // The base is constructed before menu_, so it starts with null and gets the address only here.
    SetItems(&menu_);
}

TMenuBar::~TMenuBar() = default;

void TMenuBar::SetMenu(std::vector<TMenuItem> menu) {
    // Open boxes point into the nested Items of menu_, so replacing it now would leave them
    // dangling.
    if (session_ != nullptr) return;
    menu_ = std::move(menu);
    SetItems(&menu_);
    DrawView();
}

// Titles start at column 1 with a blank on each side: one 4 columns wide spans 1 to 7, the next
// starts at 7.
TRect TMenuBar::ItemBounds(int index) const {
    int x = 1;
    for (int i = 0; i < static_cast<int>(menu_.size()); ++i) {
        const int width = TDrawBuffer::CTextWidth(menu_[static_cast<std::size_t>(i)].Name) + 2;
        if (i == index) return TRect(x, 0, x + width, 1);
        x += width;
    }
    return TRect();
}

void TMenuBar::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, ' ', MapColor(6), Size.x);
    for (int i = 0; i < static_cast<int>(menu_.size()); ++i) {
        const TRect r = ItemBounds(i);
        if (r.a.x >= Size.x) break;
        const std::uint16_t colors = ItemColors(i);
        b.MoveChar(r.a.x, ' ', static_cast<std::uint8_t>(colors & 0xFF), r.Width());
        b.MoveCText(r.a.x + 1, menu_[static_cast<std::size_t>(i)].Name, colors);
    }
    WriteLine(0, 0, Size.x, Size.y, b);
}

std::uint16_t TMenuBar::GetHelpCtx() {
    return session_ != nullptr ? session_->HelpCtx() : TMenuView::GetHelpCtx();
}

// F10 drops the first menu, Alt and a title's hot letter that title; -1: the key opens none.
int TMenuBar::TitleForKey(const TEvent& event) const {
    if (event.KeyDown.KeyCode == kbF10) return NextEnabled(-1, 1);
    return FindHotLetter(TypedHotKey(event, false));
}

void TMenuBar::HandleEvent(TEvent& event) {
    // The base goes first so that a change of the enabled commands updates the highlight even
    // while a session runs.
    TMenuView::HandleEvent(event);
    if (menu_.empty() || session_ != nullptr) return;
    switch (event.What) {
        case evMouseDown:
            if (ItemAt(MakeLocal(event.Mouse.Where)) >= 0) {
                // Copied because ClearEvent wipes the event before the session needs the mouse
                // position.
                const TEvent click = event;
                ClearEvent(event);
                Open(-1, &click);
            }
            break;
        case evKeyDown:
            if (const int title = TitleForKey(event); title >= 0) {
                const TMenuItem& item = menu_[static_cast<std::size_t>(title)];
                if (item.IsSubMenu()) {
                    ClearEvent(event);
                    Open(title, nullptr);
                } else {
                    // A title without a menu becomes its command in place, and no session is
                    // opened.
                    event = TEvent::Command(item.Command);
                }
            } else if (const TMenuItem* item = FindMenuKey(menu_, event.KeyDown.KeyCode)) {
                event = TEvent::Command(item->Command);
            }
            break;
        case evCommand:
            if (event.Message.Command == cmMenu) {
                ClearEvent(event);
                Open(NextEnabled(-1, 1), nullptr);
            }
            break;
        default:
            break;
    }
}

void TMenuBar::Open(int title, const TEvent* mouseDown) {
    if (Owner == nullptr) return;
    opening_ = title;
    openingClick_ = mouseDown != nullptr ? *mouseDown : TEvent{};
    const std::uint16_t command = Owner->ExecView(this);
    if (StatusLine != nullptr) StatusLine->Update();
    // The command is tested again, since the enabled set may have changed while the menu was open.
    if (command != 0 && CommandEnabled(command)) {
        TEvent chosen = TEvent::Command(command);
        PutEvent(chosen);
    }
}

std::uint16_t TMenuBar::Execute() {
    if (session_ != nullptr) return 0;
    TMenuSession session(*this);
    session_ = &session;
    const std::uint16_t command = session.Run(opening_, openingClick_);
    // The session is a local, so the pointer must be cleared before it goes out of scope.
    session_ = nullptr;
    SetCurrent(-1);
    return command;
}

}  // namespace kalviron
