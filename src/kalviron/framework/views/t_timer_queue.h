// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "kalviron/framework/terminal/terminal.h"

namespace kalviron {

class TView;

// Never defined: a timer is known by its id alone.
struct TTimerToken;
// Names a timer (TView::SetTimer); nullptr names none. It is what the broadcast cmTimerExpired
// carries as its InfoPtr, so a view compares the two. Ids are never used again within a process,
// so a stale id never matches a newer timer.
using TTimerId = TTimerToken*;

// The timers of the views: when each is due, and which view set it. The program fires them from
// its event loop, and sleeps until the next is due (NextDue); the views reach them through
// TView::SetTimer and TView::KillTimer. Only the program's thread touches it.
//
// A repeating timer keeps to the grid of its first deadline plus whole periods, so it does not
// drift however late each firing is; after a stall that let several periods go by, it fires once
// and goes on at the next point of its grid after now: no burst of firings to catch up.
class TTimerQueue {
  public:
    using Duration = std::chrono::milliseconds;

    // Due `timeout` after `now`; then every `period` after that, where the period is above zero.
    TTimerId Set(const TView* owner, TClock::time_point now, Duration timeout, Duration period);
    // A timer that is gone (fired once, or killed) is ignored.
    void Kill(TTimerId id);
    // Only where `owner` set it.
    void KillOf(const TView* owner, TTimerId id);
    void KillAllOf(const TView* owner);
    bool Contains(TTimerId id) const;
    std::size_t Size() const { return timers_.size(); }
    // When the first timer is due; nothing without a timer.
    std::optional<TClock::time_point> NextDue() const;
    // Calls fire(id) for each timer due at `now`, the earliest first (at the same moment, the
    // first set first). Each is rescheduled or taken out before its firing; fire may set and kill
    // timers: one killed before its turn does not fire, one set meanwhile waits for the next call.
    void Expire(TClock::time_point now, const std::function<void(TTimerId)>& fire);

    // The clock the views' timers are set on: the running program's terminal (nullptr: TClock).
    void SetClock(const Terminal* terminal) { clock_ = terminal; }
    TClock::time_point Now() const { return clock_ != nullptr ? clock_->Now() : TClock::now(); }

  private:
    struct Timer {
        TTimerId Id = nullptr;
        const TView* Owner = nullptr;
        TClock::time_point Due;
        Duration Period{};  // zero: once
    };
    Timer* Find(TTimerId id);

    std::vector<Timer> timers_;  // a handful: a walk beats any index
    std::uintptr_t lastId_ = 0;
    const Terminal* clock_ = nullptr;
};

// The one queue of the views' timers in this process, which the running program fires.
TTimerQueue& ViewTimers();

}  // namespace kalviron
