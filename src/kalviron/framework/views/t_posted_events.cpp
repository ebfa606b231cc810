// SPDX-License-Identifier: MIT
#include "kalviron/framework/views/t_posted_events.h"

#include <iterator>

namespace kalviron {

TPostedEvents& TPostedEvents::Instance() {
    // Never destroyed: a worker may still post while the process ends.
    static auto* const posted = new TPostedEvents;
    return *posted;
}

void TPostedEvents::Post(const TEvent& event) {
    const std::lock_guard lock(mutex_);
    events_.push_back(event);
    // Under the lock, so the program cannot detach and destroy its terminal meanwhile.
    if (terminal_ != nullptr) terminal_->Wake();
}

void TPostedEvents::TakeAll(std::deque<TEvent>& into) {
    const std::lock_guard lock(mutex_);
    std::move(events_.begin(), events_.end(), std::back_inserter(into));
    events_.clear();
}

void TPostedEvents::Attach(Terminal* terminal) {
    const std::lock_guard lock(mutex_);
    if (terminal == nullptr) events_.clear();
    terminal_ = terminal;
    if (terminal_ != nullptr && !events_.empty()) terminal_->Wake();
}

}  // namespace kalviron
