// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <optional>

#include "kalviron/framework/terminal/event.h"
#include "kalviron/framework/terminal/t_point.h"
#include "kalviron/framework/terminal/t_screen_buffer.h"

namespace kalviron {

// Where the text cursor is and how it looks, in screen coordinates.
struct TCursorState {
    TPoint Where;
    bool Visible = false;
    bool Insert = false;  // block shape (overwrite mode shows the other shape)
};

// The clock of every deadline: monotonic, so setting the date moves no timer.
using TClock = std::chrono::steady_clock;

// How Terminal::WaitEvent ended.
enum class TWaitResult {
    Event,     // an input event came
    Deadline,  // the deadline passed with no input
    Woken,     // Terminal::Wake was called
    Ended,     // input has ended for good (as ReadEvent answering false to a wait)
};

// The one seam between the framework and the outside: a screen to show cells on and a source of
// key and mouse events. The tty terminal is the real one; the memory terminal serves tests.
class Terminal {
  public:
    virtual ~Terminal() = default;

    // Columns and rows.
    virtual TPoint Size() const = 0;
    // 0 colour, 1 black and white, 2 monochrome: what the terminal can show.
    virtual int ColorMode() const = 0;
    // Shows `screen` (of Size()): sends only the cells that changed since the last Flush, then
    // places the cursor.
    virtual void Flush(const TScreenBuffer& screen, const TCursorState& cursor) = 0;
    // The next input event, in screen coordinates for the mouse. Without `wait` it answers at once
    // (false: nothing pending). With `wait` it blocks until an event arrives; false then means
    // input has ended for good (no terminal any more, or a test's script ran out), and every modal
    // loop ends. A size change arrives as evCommand cmScreenChanged after Size() has changed.
    virtual bool ReadEvent(TEvent& event, bool wait) = 0;
    // The event loop's one wait: the next input event as ReadEvent(event, true) gives it, or the
    // end of the wait at `deadline` (on Now()'s clock; none: no time limit) or at a Wake(),
    // whichever comes first. Input already pending comes first; a deadline already passed ends
    // the wait once nothing is pending. Nothing else ends it: an idle program sleeps here.
    virtual TWaitResult WaitEvent(TEvent& event, std::optional<TClock::time_point> deadline) = 0;
    // Ends the WaitEvent in progress, or the next one, with TWaitResult::Woken. Safe from any
    // thread at any time; several wakes before a wait end that one wait. ReadEvent ignores it.
    virtual void Wake() = 0;
    // Now, on the clock the deadlines are on: TClock, or a test's own.
    virtual TClock::time_point Now() const { return TClock::now(); }
    // Sounds the terminal's bell (BEL), to say a key was refused.
    virtual void Beep() = 0;
};

}  // namespace kalviron
