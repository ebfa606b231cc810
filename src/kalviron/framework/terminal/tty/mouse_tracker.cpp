// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/tty/mouse_tracker.h"

#include <algorithm>

namespace kalviron {

// Turns each mouse report into at most one event, appended to `out`, and remembers the held
// buttons, last cell and shift state that later calls build on. A press arms a timer; Tick then
// adds repeat events at the last reported cell until no button is held or a key press clears the
// state. The time comes from the caller; no clock is read here.
void MouseTracker::Report(const TMouseReport& report, TPoint screenSize, Clock::time_point now,
                          std::deque<TEvent>& out) {
    using Action = TMouseReport::Action;
    const TPoint where{std::clamp(report.Where.x, 0, std::max(screenSize.x - 1, 0)),
                       std::clamp(report.Where.y, 0, std::max(screenSize.y - 1, 0))};
    where_ = where;
    shift_ = report.ShiftState;
    auto push = [&](std::uint16_t what, std::uint8_t buttons, bool isDouble) {
        TEvent e = TEvent::MouseEvent(what, where, buttons, isDouble);
        e.Mouse.ShiftState = report.ShiftState;
        out.push_back(e);
    };
    switch (report.Kind) {
        case Action::Press: {
            if (report.Button == 0) break;
            const bool isDouble = lastPressTime_ && report.Button == lastPressButton_ &&
                                  where == lastPressWhere_ && now - *lastPressTime_ <= DoubleClick;
            // A third click starts a new pair rather than making another double click.
            lastPressTime_ = isDouble ? std::nullopt : std::optional(now);
            lastPressButton_ = report.Button;
            lastPressWhere_ = where;
            held_ |= report.Button;
            push(evMouseDown, held_, isDouble);
            repeatAt_ = now + FirstRepeat;
            break;
        }
        case Action::Release: {
            // A release that names no button frees all those held; with none held it makes no
            // event.
            const std::uint8_t released = report.Button != 0 ? report.Button : held_;
            if (released == 0) break;
            held_ &= static_cast<std::uint8_t>(~released);
            push(evMouseUp, released, false);
            break;
        }
        case Action::Motion:
            if (held_ == 0) break;     // only drags matter
            if (report.Button == 0) {  // the terminal says nothing is held: a lost release
                push(evMouseUp, held_, false);
                held_ = 0;
                break;
            }
            push(evMouseMove, held_, false);
            break;
        case Action::WheelUp:
            push(evMouseWheel, mbWheelUp, false);
            break;
        case Action::WheelDown:
            push(evMouseWheel, mbWheelDown, false);
            break;
    }
    // With two buttons down, letting go of one keeps the repeat running for the other.
    if (held_ == 0) repeatAt_.reset();
}

void MouseTracker::Tick(Clock::time_point now, std::deque<TEvent>& out) {
    if (!repeatAt_ || now < *repeatAt_ || held_ == 0) return;
    TEvent e = TEvent::MouseEvent(evMouseAuto, where_, held_);
    e.Mouse.ShiftState = shift_;
    out.push_back(e);
    // Counted from `now`, not from the time that was due, so a late call adds one event rather
    // than a burst to catch up.
    repeatAt_ = now + Repeat;
}

void MouseTracker::KeyPressed() {
    // A later release that names its button still gives evMouseUp; one that names none then gives
    // nothing.
    held_ = 0;
    repeatAt_.reset();
}

}  // namespace kalviron
