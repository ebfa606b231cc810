// SPDX-License-Identifier: MIT
// TView: its state flags, focus, modality and cursor.

#include "kalviron/framework/views/t_group.h"
#include "kalviron/framework/views/t_view.h"
#include "kalviron/framework/views/view_host.h"

namespace kalviron {

// Keeps a view's flags in State and passes what a change means to its owner: SetState repaints,
// replaces a hidden current view and broadcasts focus changes, and Show, Hide and the cursor
// methods go through it. Focus climbs the owner chain first, then lets the owner's current view
// refuse, and only then calls Select. The modal calls climb the same chain to the nearest view
// with sfModal.
void TView::SetState(std::uint16_t state, bool enable) {
    const std::uint16_t before = State;
    if (enable) {
        State |= state;
    } else {
        State &= static_cast<std::uint16_t>(~state);
    }
    // A call that changes no bit ends here, so nothing is redrawn or broadcast twice.
    if (Owner == nullptr || State == before) return;
    if ((state & (sfVisible | sfShadow)) != 0) {
        TRect area = GetBounds();
        area.b += TPoint{2, 1};  // the shadow, had it one
        Owner->DrawArea(area);
        // A hidden view can't stay current: the owner drops it, then looks for another.
        if ((state & sfVisible) != 0 && !enable && Owner->Current == this) {
            Owner->SetCurrent(nullptr);
            Owner->SelectNext(true);
        }
    }
    if ((state & sfFocused) != 0) {
        Message(Owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
    }
}

void TView::Show() {
    if (!GetState(sfVisible)) SetState(sfVisible, true);
}

void TView::Hide() {
    if (GetState(sfVisible)) SetState(sfVisible, false);
}

void TView::Select() {
    if ((Options & ofSelectable) == 0 || Owner == nullptr) return;
    if ((Options & ofTopSelect) != 0) Owner->MakeFront(this);
    Owner->SetCurrent(this);
}

bool TView::Focus() {
    if ((State & (sfSelected | sfModal)) != 0 || Owner == nullptr) return true;
    if (!Owner->Focus()) return false;
    TView* current = Owner->Current;
    // A refusal leaves this owner's current view in place, though owners further out may already
    // have switched theirs.
    if (current != nullptr && (current->Options & ofValidate) != 0 &&
        !current->Valid(cmReleasedFocus)) {
        return false;
    }
    Select();
    return true;
}

void TView::EndModal(std::uint16_t command) {
    TView* top = TopView();
    // When this view is itself the modal one, the call does nothing; without the second test it
    // would recurse forever.
    if (top != nullptr && top != this) top->EndModal(command);
}

std::uint16_t TView::Execute() {
    return cmCancel;
}

bool TView::Valid(std::uint16_t) {
    return true;
}

std::uint16_t TView::GetHelpCtx() {
    return GetState(sfDragging) ? hcDragging : HelpCtx;
}

TView* TView::TopView() {
    for (TView* v = this; v != nullptr; v = v->Owner) {
        if (v->GetState(sfModal)) return v;
    }
    return nullptr;
}

// --- cursor ---

void TView::SetCursor(int x, int y) {
    Cursor = {x, y};
}

void TView::ShowCursor() {
    SetState(sfCursorVis, true);
}

void TView::HideCursor() {
    SetState(sfCursorVis, false);
}

void TView::NormalCursor() {
    SetState(sfCursorIns, false);
}

void TView::BlockCursor() {
    SetState(sfCursorIns, true);
}

// The program places the terminal cursor for the focused view whenever it shows the screen.
void TView::ResetCursor() {}

}  // namespace kalviron
