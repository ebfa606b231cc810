// SPDX-License-Identifier: MIT
#include "kalviron/framework/views/t_timer_queue.h"

#include <algorithm>
#include <functional>

namespace kalviron {

namespace {

// A token, never dereferenced: the number is what tells timers apart.
TTimerId IdOf(std::uintptr_t number) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): an id is a number in a pointer's clothes
    return reinterpret_cast<TTimerId>(number);
}

}  // namespace

TTimerId TTimerQueue::Set(const TView* owner, TClock::time_point now, Duration timeout,
                          Duration period) {
    const TTimerId id = IdOf(++lastId_);
    timers_.push_back({id, owner, now + timeout, std::max(period, Duration::zero())});
    return id;
}

void TTimerQueue::Kill(TTimerId id) {
    std::erase_if(timers_, [&](const Timer& t) { return t.Id == id; });
}

void TTimerQueue::KillOf(const TView* owner, TTimerId id) {
    std::erase_if(timers_, [&](const Timer& t) { return t.Id == id && t.Owner == owner; });
}

void TTimerQueue::KillAllOf(const TView* owner) {
    std::erase_if(timers_, [&](const Timer& t) { return t.Owner == owner; });
}

bool TTimerQueue::Contains(TTimerId id) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.Id == id; });
}

TTimerQueue::Timer* TTimerQueue::Find(TTimerId id) {
    const auto it =
        std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.Id == id; });
    return it != timers_.end() ? &*it : nullptr;
}

std::optional<TClock::time_point> TTimerQueue::NextDue() const {
    if (timers_.empty()) return std::nullopt;
    return std::min_element(timers_.begin(), timers_.end(),
                            [](const Timer& a, const Timer& b) { return a.Due < b.Due; })
        ->Due;
}

void TTimerQueue::Expire(TClock::time_point now, const std::function<void(TTimerId)>& fire) {
    std::vector<Timer> due;
    for (const Timer& t : timers_) {
        if (t.Due <= now) due.push_back(t);
    }
    // Ids grow as timers are set: at the same moment, the first set comes first.
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.Due != b.Due ? a.Due < b.Due : std::less<>()(a.Id, b.Id);
    });
    for (const Timer& d : due) {
        Timer* t = Find(d.Id);
        // Gone, or fired and rescheduled by a loop that ran inside an earlier firing.
        if (t == nullptr || t->Due > now) continue;
        if (t->Period > Duration::zero()) {
            t->Due += ((now - t->Due) / t->Period + 1) * t->Period;
        } else {
            Kill(d.Id);
        }
        fire(d.Id);
    }
}

TTimerQueue& ViewTimers() {
    // Never destroyed: a view destroyed late in the process's end still takes its timers out.
    static auto* const queue = new TTimerQueue;
    return *queue;
}

}  // namespace kalviron
