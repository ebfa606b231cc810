// SPDX-License-Identifier: MIT
// TView: making, loading and storing a view, its data and its host; the rest of the class is in
// t_view_drawing.cpp, t_view_events.cpp, t_view_state.cpp and t_view_moving.cpp.

#include "kalviron/framework/views/t_view.h"

#include <algorithm>

#include "kalviron/framework/streams/t_stream.h"
#include "kalviron/framework/streams/t_stream_rec.h"
#include "kalviron/framework/views/t_group.h"
#include "kalviron/framework/views/view_host.h"

namespace kalviron {

const TStreamRec RView = MakeStreamRec<TView>(1);

TView::TView(const TRect& bounds) {
    SetBounds(bounds);
}

TView::TView(TStream& s) {
    Origin.x = s.ReadI16();
    Origin.y = s.ReadI16();
    Size.x = s.ReadI16();
    Size.y = s.ReadI16();
    Cursor.x = s.ReadI16();
    Cursor.y = s.ReadI16();
    GrowMode = s.ReadU8();
    DragMode = s.ReadU8();
    HelpCtx = s.ReadU16();
    State = s.ReadU16();
    Options = s.ReadU16();
    EventMask = s.ReadU16();
    if (Size.x < 0 || Size.y < 0) {
        s.Error(stDataError);
        Size = {std::max(Size.x, 0), std::max(Size.y, 0)};
    }
    // Focus, selection and modality belong to the running program, not to the stream.
    State &= static_cast<std::uint16_t>(
        ~(sfActive | sfSelected | sfFocused | sfDragging | sfModal | sfExposed));
}

TView::~TView() {
    ViewTimers().KillAllOf(this);
    if (Owner != nullptr) Owner->RemoveView(this);
}

void TView::Store(TStream& s) const {
    s.WriteI16(static_cast<std::int16_t>(Origin.x));
    s.WriteI16(static_cast<std::int16_t>(Origin.y));
    s.WriteI16(static_cast<std::int16_t>(Size.x));
    s.WriteI16(static_cast<std::int16_t>(Size.y));
    s.WriteI16(static_cast<std::int16_t>(Cursor.x));
    s.WriteI16(static_cast<std::int16_t>(Cursor.y));
    s.WriteU8(GrowMode);
    s.WriteU8(DragMode);
    s.WriteU16(HelpCtx);
    s.WriteU16(State);
    s.WriteU16(Options);
    s.WriteU16(EventMask);
}

// --- data ---

std::uint16_t TView::DataSize() {
    return 0;
}

void TView::GetData(void*) {}

void TView::SetData(const void*) {}

void TView::Awaken() {}

TTimerId TView::SetTimer(unsigned timeoutMs, int periodMs) {
    // The expiry is a broadcast: a view that asks for a timer must not miss it for want of a
    // flag it never thought of.
    EventMask |= evBroadcast;
    TTimerQueue& timers = ViewTimers();
    return timers.Set(this, timers.Now(), TTimerQueue::Duration(timeoutMs),
                      TTimerQueue::Duration(std::max(periodMs, 0)));
}

void TView::KillTimer(TTimerId id) {
    ViewTimers().KillOf(this, id);
}

ViewHost* TView::Host() const {
    return Owner != nullptr ? Owner->Host() : nullptr;
}

void* Message(TView* receiver, std::uint16_t what, std::uint16_t command, void* infoPtr) {
    if (receiver == nullptr) return nullptr;
    TEvent event = TEvent::Command(command, infoPtr);
    event.What = what;
    receiver->HandleEvent(event);
    return event.What == evNothing ? event.Message.InfoPtr : nullptr;
}

}  // namespace kalviron
