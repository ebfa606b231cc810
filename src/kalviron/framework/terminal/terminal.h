// SPDX-License-Identifier: MIT
#pragma once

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
    // Sounds the terminal's bell (BEL), to say a key was refused.
    virtual void Beep() = 0;
};

}  // namespace kalviron
