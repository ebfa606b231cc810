// SPDX-License-Identifier: MIT
// TView: events, and following the mouse.

#include <vector>

#include "kalviron/framework/views/t_group.h"
#include "kalviron/framework/views/t_view.h"
#include "kalviron/framework/views/view_host.h"

namespace kalviron {

namespace {

// Where a mouse tracking ended by a key lets go: far from every view, so nothing is pressed.
constexpr TPoint kNowhere{-30000, -30000};

}  // namespace

void TView::HandleEvent(TEvent& event) {
    if (event.What != evMouseDown) return;
    if ((State & (sfSelected | sfDisabled)) == 0 && (Options & ofSelectable) != 0) {
        if (!Focus() || (Options & ofFirstClick) == 0) ClearEvent(event);
    }
}

void TView::ClearEvent(TEvent& event) {
    event.What = evNothing;
    event.Message.InfoPtr = this;
}

void TView::GetEvent(TEvent& event) {
    if (Owner != nullptr) {
        Owner->GetEvent(event);
    } else {
        event = TEvent{};
    }
}

void TView::PutEvent(TEvent& event) {
    if (Owner != nullptr) Owner->PutEvent(event);
}

bool TView::EventAvail() {
    ViewHost* host = Host();
    return host != nullptr && host->EventPending();
}

bool TView::MouseEvent(TEvent& event, std::uint16_t mask) {
    TEvent key;
    std::vector<TEvent> held;
    const bool down = FollowMouse(event, mask, key, held);
    GiveBack(key, held);
    return down;
}

bool TView::FollowMouse(TEvent& event, std::uint16_t mask, TEvent& key, std::vector<TEvent>& held) {
    key = TEvent{};
    ViewHost* host = Host();
    if (host == nullptr) {
        event = TEvent{};
        return false;
    }
    const std::uint8_t buttons = event.Mouse.Buttons;
    const TMouseTracking tracking(*host);
    do {
        GetEvent(event);
        if (event.What == evNothing && InputEnded()) return false;
        if (event.What == evKeyDown || event.What == evPaste) {
            key = event;
            event = TEvent::MouseEvent(evMouseUp, kNowhere, buttons);
            return false;
        }
        // A command or a broadcast (posted by another thread, say) is not the mouse's: it waits
        // for the end of the tracking instead of going.
        if ((event.What & (evCommand | evBroadcast)) != 0) held.push_back(event);
    } while ((event.What & (mask | evMouseUp)) == 0);
    return event.What != evMouseUp;
}

void TView::GiveBack(const TEvent& key, const std::vector<TEvent>& held) {
    ViewHost* host = Host();
    if (host == nullptr) return;
    // They came before the key, and before anything queued meanwhile.
    if (key.What != evNothing) host->PutEventFirst(key);
    for (auto it = held.rbegin(); it != held.rend(); ++it) host->PutEventFirst(*it);
}

bool TView::MouseInView(TPoint globalMouse) const {
    return GetExtent().Contains(MakeLocal(globalMouse));
}

bool TView::ContainsMouse(const TEvent& event) const {
    return GetState(sfVisible) && MouseInView(event.Mouse.Where);
}

bool TView::InputEnded() const {
    const ViewHost* host = Host();
    return host == nullptr || host->EventsEnded();
}

void TView::Beep() const {
    if (ViewHost* host = Host()) host->Beep();
}

}  // namespace kalviron
