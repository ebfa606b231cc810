// SPDX-License-Identifier: MIT
#pragma once

#include <deque>
#include <mutex>

#include "kalviron/framework/terminal/event.h"
#include "kalviron/framework/terminal/terminal.h"

namespace kalviron {

// The events other threads post to the program (TProgram::PostEvent): queued under a lock, and
// the terminal the program waits on woken, so the loop takes them at once. One per process,
// since a thread that posts knows no program; the running program attaches its terminal.
class TPostedEvents {
  public:
    static TPostedEvents& Instance();

    // Any thread. With no terminal attached the event waits for the next program.
    void Post(const TEvent& event);
    // The program's thread: what has been posted, oldest first, to the end of `into`.
    void TakeAll(std::deque<TEvent>& into);
    // The program's terminal, woken by every post (nullptr: none; what was posted and not taken
    // is dropped then, as its views are gone).
    void Attach(Terminal* terminal);

  private:
    TPostedEvents() = default;

    std::mutex mutex_;
    std::deque<TEvent> events_;
    Terminal* terminal_ = nullptr;
};

}  // namespace kalviron
