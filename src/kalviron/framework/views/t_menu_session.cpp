// SPDX-License-Identifier: MIT
#include "kalviron/framework/views/t_menu_session.h"

#include <memory>

#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/views/t_group.h"
#include "kalviron/framework/views/t_menu_bar.h"
#include "kalviron/framework/views/t_menu_box.h"
#include "kalviron/framework/views/view_host.h"
// Inherent: the status line shows the hint of the item highlighted.
#include "kalviron/framework/views/t_program.h"
#include "kalviron/framework/views/t_status_line.h"

namespace kalviron {

namespace {

const TMenuItem* ItemOf(const TMenuView& view, int index) {
    if (index < 0 || index >= static_cast<int>(view.Items().size())) return nullptr;
    return &view.Items()[static_cast<std::size_t>(index)];
}

void UpdateStatusLine() {
    if (StatusLine != nullptr) StatusLine->Update();
}

}  // namespace

TMenuSession::TMenuSession(TMenuBar& bar) : bar_(bar) {}

TMenuSession::~TMenuSession() {
    CloseBoxesAbove(0);
}

std::uint16_t TMenuSession::Run(int title, const TEvent& click) {
    if (click.What == evMouseDown) {
        HandleMouse(click);
    } else {
        bar_.SetCurrent(title);
        Drop();
    }
    UpdateStatusLine();
    while (!done_) {
        TEvent event;
        bar_.GetEvent(event);
        if (event.What == evNothing) {
            if (bar_.InputEnded()) break;
            continue;
        }
        Handle(event);
        UpdateStatusLine();
    }
    CloseBoxesAbove(0);
    return result_;
}

std::uint16_t TMenuSession::HelpCtx() const {
    const TMenuView& top = Top();
    const TMenuItem* item = ItemOf(top, top.Current());
    return item != nullptr ? item->HelpCtx : hcNoContext;
}

void TMenuSession::Handle(TEvent& event) {
    switch (event.What) {
        case evKeyDown:
            HandleKey(event);
            break;
        case evMouseDown:
        case evMouseMove:
        case evMouseAuto:
        case evMouseUp:
            HandleMouse(event);
            break;
        case evMouseWheel:
            if (!boxes_.empty()) Step(*boxes_.back(), event.Mouse.Buttons == mbWheelUp ? -1 : 1);
            break;
        case evCommand:
            // A command from elsewhere (a status key) closes the menu and goes on to the
            // program; cmMenu itself only closes it.
            done_ = true;
            if (event.Message.Command != cmMenu) bar_.Host()->PutEventFirst(event);
            break;
        case evBroadcast:
            if (bar_.Owner != nullptr) bar_.Owner->HandleEvent(event);
            break;
        default:
            break;
    }
}

void TMenuSession::HandleKey(const TEvent& event) {
    if (HandleMoveKey(event.KeyDown.KeyCode) || HandleHotLetter(event)) return;
    if (const TMenuItem* item = FindMenuKey(bar_.Menu(), event.KeyDown.KeyCode)) {
        Choose(item->Command);
    }
}

// Esc, F10, the arrows, Home, End and Enter; false for any other key. Up, Down, Home and End
// move along the deepest box; on the bar alone Down drops the highlighted title's menu.
bool TMenuSession::HandleMoveKey(std::uint16_t key) {
    TMenuView& top = Top();
    const bool inBox = !boxes_.empty();
    switch (key) {
        case kbEsc:
            if (inBox) {
                CloseBoxesAbove(boxes_.size() - 1);
            } else {
                done_ = true;
            }
            break;
        case kbF10:
            done_ = true;
            break;
        case kbLeft:
            GoLeft();
            break;
        case kbRight:
            GoRight();
            break;
        case kbUp:
        case kbDown:
            if (inBox) {
                top.SetCurrent(top.NextEnabled(top.Current(), key == kbUp ? -1 : 1));
            } else if (key == kbDown) {
                Drop();
            }
            break;
        case kbHome:
        case kbEnd:
            if (inBox) top.SetCurrent(top.NextEnabled(-1, key == kbHome ? 1 : -1));
            break;
        case kbEnter:
            Activate(top, top.Current());
            break;
        default:
            return false;
    }
    return true;
}

// Out of a nested box, else to the menu before.
void TMenuSession::GoLeft() {
    if (boxes_.size() > 1) {
        CloseBoxesAbove(boxes_.size() - 1);
    } else {
        MoveAcrossBar(-1);
    }
}

// Into the highlighted item's menu, else to the next menu.
void TMenuSession::GoRight() {
    const TMenuView& top = Top();
    const TMenuItem* item = boxes_.empty() ? nullptr : ItemOf(top, top.Current());
    if (item != nullptr && item->IsSubMenu()) {
        OpenSubMenu();
    } else {
        MoveAcrossBar(1);
    }
}

// Alt and a letter goes to the bar's titles first; a letter alone (or with Alt, when no title
// has it) to the deepest menu open.
bool TMenuSession::HandleHotLetter(const TEvent& event) {
    const char alt = TypedHotKey(event, false);
    if (const int title = bar_.FindHotLetter(alt); title >= 0) {
        CloseBoxesAbove(0);
        bar_.SetCurrent(title);
        Activate(bar_, title);
        return true;
    }
    TMenuView& top = Top();
    const int index = top.FindHotLetter(TypedHotKey(event, true));
    if (index < 0) return false;
    top.SetCurrent(index);
    Activate(top, index);
    return true;
}

void TMenuSession::HandleMouse(const TEvent& event) {
    const TPoint where = event.Mouse.Where;
    for (std::size_t depth = boxes_.size(); depth >= 1; --depth) {
        if (boxes_[depth - 1]->MouseInView(where)) {
            MouseOnBox(depth, event);
            return;
        }
    }
    if (bar_.MouseInView(where)) {
        MouseOnBar(event);
    } else if (event.What == evMouseDown) {
        done_ = true;  // a click outside every menu closes them all, and does nothing else
    }
}

void TMenuSession::MouseOnBar(const TEvent& event) {
    const int title = bar_.ItemAt(bar_.MakeLocal(event.Mouse.Where));
    const TMenuItem* item = ItemOf(bar_, title);
    if (item == nullptr || !item->Enabled()) return;
    if (event.What == evMouseUp) {
        if (!item->IsSubMenu() && title == bar_.Current()) Choose(item->Command);
        return;
    }
    if (title == bar_.Current() && !boxes_.empty()) {
        // A second click on the title closes its menu, as the first opened it.
        if (event.What == evMouseDown) done_ = true;
        return;
    }
    CloseBoxesAbove(0);
    bar_.SetCurrent(title);
    Drop();
}

void TMenuSession::MouseOnBox(std::size_t depth, const TEvent& event) {
    TMenuBox& box = *boxes_[depth - 1];
    const int index = box.ItemAt(box.MakeLocal(event.Mouse.Where));
    // Over the item whose menu is open already: that menu stays.
    if (index >= 0 && index == box.Current() && boxes_.size() > depth) return;
    CloseBoxesAbove(depth);
    const TMenuItem* item = ItemOf(box, index);
    if (item == nullptr) {
        // The frame; pressing its arrow steps the highlight towards the items hidden there.
        const int y = box.MakeLocal(event.Mouse.Where).y;
        if (event.What != evMouseDown && event.What != evMouseAuto) return;
        if (y == 0 && box.HidesAbove()) Step(box, -1);
        if (y == box.Size.y - 1 && box.HidesBelow()) Step(box, 1);
        return;
    }
    if (!item->Enabled()) {
        box.SetCurrent(-1);
        return;
    }
    box.SetCurrent(index);
    if (item->IsSubMenu()) {
        OpenSubMenu();
    } else if (event.What == evMouseUp) {
        Choose(item->Command);
    }
}

TMenuView& TMenuSession::Top() const {
    if (boxes_.empty()) return bar_;
    return *boxes_.back();
}

void TMenuSession::Activate(TMenuView& view, int index) {
    const TMenuItem* item = ItemOf(view, index);
    if (item == nullptr || !item->Enabled()) return;
    if (!item->IsSubMenu()) {
        Choose(item->Command);
    } else if (&view == &bar_) {
        Drop();
    } else {
        OpenSubMenu();
    }
}

void TMenuSession::Drop() {
    const TMenuItem* title = ItemOf(bar_, bar_.Current());
    if (title == nullptr || !title->IsSubMenu() || !boxes_.empty()) return;
    const TRect r = bar_.ItemBounds(bar_.Current());
    Open(title->Items, bar_.Origin + TPoint{r.a.x, r.b.y});
}

void TMenuSession::OpenSubMenu() {
    if (boxes_.empty()) return;
    const TMenuBox& parent = *boxes_.back();
    const TMenuItem* item = ItemOf(parent, parent.Current());
    if (item == nullptr || !item->IsSubMenu()) return;
    const TRect bounds = parent.GetBounds();
    // Its first item beside the highlighted one, where the box is scrolled to.
    TPoint where{bounds.b.x, bounds.a.y + parent.ItemBounds(parent.Current()).a.y - 1};
    // Where there is no room on the right, it opens on the left.
    const int width = TMenuBox::SizeFor(item->Items).x;
    if (bar_.Owner != nullptr && where.x + width > bar_.Owner->Size.x) where.x = bounds.a.x - width;
    Open(item->Items, where);
}

void TMenuSession::Open(const std::vector<TMenuItem>& items, TPoint where) {
    TGroup* owner = bar_.Owner;
    if (owner == nullptr) return;
    auto box = std::make_unique<TMenuBox>(items, where, owner->GetExtent());
    box->SetCurrent(box->NextEnabled(-1, 1));
    boxes_.push_back(owner->Insert(std::move(box)));
}

void TMenuSession::MoveAcrossBar(int step) {
    const bool dropped = !boxes_.empty();
    CloseBoxesAbove(0);
    bar_.SetCurrent(bar_.NextEnabled(bar_.Current(), step));
    if (dropped) Drop();
}

void TMenuSession::CloseBoxesAbove(std::size_t depth) {
    while (boxes_.size() > depth) {
        TMenuBox* box = boxes_.back();
        boxes_.pop_back();
        if (box->Owner != nullptr) {
            const std::unique_ptr<TView> closed = box->Owner->Delete(box);
        }
    }
}

// To the next enabled item of `box` going by `step`, not wrapping round.
void TMenuSession::Step(TMenuBox& box, int step) {
    const int n = static_cast<int>(box.Items().size());
    for (int i = box.Current() + step; i >= 0 && i < n; i += step) {
        if (box.Items()[static_cast<std::size_t>(i)].Enabled()) {
            box.SetCurrent(i);
            return;
        }
    }
}

void TMenuSession::Choose(std::uint16_t command) {
    result_ = command;
    done_ = true;
}

}  // namespace kalviron
