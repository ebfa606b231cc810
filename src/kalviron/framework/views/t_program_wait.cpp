// SPDX-License-Identifier: MIT
// TProgram: the timers, the events other threads post, and the one wait of the event loop.

#include "kalviron/framework/terminal/commands.h"
#include "kalviron/framework/views/t_posted_events.h"
#include "kalviron/framework/views/t_program.h"
#include "kalviron/framework/views/t_timer_queue.h"

namespace kalviron {

void TProgram::PostEvent(const TEvent& event) {
    TPostedEvents::Instance().Post(event);
}

void TProgram::AttachToLoop() {
    ViewTimers().SetClock(&terminal_);
    TPostedEvents::Instance().Attach(&terminal_);
}

void TProgram::DetachFromLoop() {
    if (Application != this) return;
    TPostedEvents::Instance().Attach(nullptr);
    ViewTimers().SetClock(nullptr);
}

void TProgram::TakePosted() {
    TPostedEvents::Instance().TakeAll(pending_);
}

// True when any fired.
bool TProgram::FireDueTimers() {
    TTimerQueue& timers = ViewTimers();
    const auto next = timers.NextDue();
    if (!next) return false;
    const TClock::time_point now = terminal_.Now();
    if (*next > now) return false;
    timers.Expire(now, [this](TTimerId id) {
        TEvent expired = TEvent::Broadcast(cmTimerExpired, id);
        HandleEvent(expired);
    });
    return true;
}

// Shows the screen and sleeps until input comes (true, in `event`), the next timer is due or an
// event is posted (false: the caller takes them), or input ends (false, inputEnded_).
bool TProgram::WaitForEvent(TEvent& event) {
    Idle();
    FlushScreen();
    switch (terminal_.WaitEvent(event, ViewTimers().NextDue())) {
        case TWaitResult::Event:
            return true;
        case TWaitResult::Ended:
            inputEnded_ = true;
            return false;
        case TWaitResult::Deadline:
        case TWaitResult::Woken:
            break;
    }
    return false;
}

}  // namespace kalviron
