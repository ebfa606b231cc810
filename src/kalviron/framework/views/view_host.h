// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "kalviron/framework/terminal/event.h"
#include "kalviron/framework/terminal/t_screen_buffer.h"
#include "kalviron/framework/views/t_rect.h"

namespace kalviron {

// A rectangle (screen coordinates) in front of a view being written: it hides the cells or, for
// a shadow, darkens them.
struct TCover {
    TRect Area;
    bool Shadow = false;
};

class TView;

// A DrawView held back by a TDeferredDrawing: the view and the clip in force then.
struct TDeferredDraw {
    TView* View = nullptr;
    std::optional<TRect> Clip;
};

// What every view draws with, kept by its host: one program's views share it.
struct TDrawState {
    int Lock = 0;                // while above 0, DrawView draws nothing (a relayout draws once)
    std::optional<TRect> Clip;   // screen coordinates; every write is cut to it while set
    std::vector<TCover> Covers;  // reused by every write, so that drawing does not allocate
    std::vector<std::uint8_t> RowCover;  // likewise: what covers each cell of a row being written
    int Defer = 0;  // while above 0, DrawView only notes itself in Deferred (TDeferredDrawing)
    std::vector<TDeferredDraw> Deferred;
};

// What a view needs of the program it is shown in, reached through its owner chain
// (TView::Host): the screen to draw into and the state of input. TProgram implements it; a view
// outside a program has no host, draws nothing and gets no events.
class ViewHost {
  public:
    // The screen the views draw into; writing through this marks it for the next flush.
    virtual TScreenBuffer& ScreenForWriting() = 0;
    virtual bool EventPending() = 0;  // an event can be had without waiting
    // Input has ended, and every loop running now is to end.
    virtual bool EventsEnded() const = 0;
    // A modal loop that starts asks for input again (a test may have scripted more).
    virtual void RetryInput() = 0;
    // Given back: the next event to come, before everything queued.
    virtual void PutEventFirst(const TEvent& event) = 0;
    // Sounds the terminal's bell (a key refused).
    virtual void Beep() = 0;

    TDrawState& Drawing() { return drawing_; }
    // A view follows the mouse with a button held (see TMouseTracking).
    bool TracksMouse() const { return mouseTracking_ > 0; }
    void BeginMouseTracking() { ++mouseTracking_; }
    void EndMouseTracking() { --mouseTracking_; }

  protected:
    ViewHost() = default;
    ViewHost(const ViewHost&) = delete;
    ViewHost& operator=(const ViewHost&) = delete;
    ~ViewHost() = default;

  private:
    TDrawState drawing_;
    int mouseTracking_ = 0;
};

// Held while a view follows the mouse with a button down (TView::MouseEvent): the host then
// hands keys to that view as they are, to end the tracking, not as status-line commands.
class TMouseTracking {
  public:
    explicit TMouseTracking(ViewHost& host) : host_(host) { host_.BeginMouseTracking(); }
    ~TMouseTracking() { host_.EndMouseTracking(); }
    TMouseTracking(const TMouseTracking&) = delete;
    TMouseTracking& operator=(const TMouseTracking&) = delete;

  private:
    ViewHost& host_;
};

// Holds the drawing lock of a host (not owned: it outlives the lock) for its own lifetime; a null
// host has nothing to lock.
class TDrawingLock {
  public:
    explicit TDrawingLock(ViewHost* host) : host_(host) {
        if (host_ != nullptr) ++host_->Drawing().Lock;
    }
    ~TDrawingLock() {
        if (host_ != nullptr) --host_->Drawing().Lock;
    }
    TDrawingLock(const TDrawingLock&) = delete;
    TDrawingLock& operator=(const TDrawingLock&) = delete;

  private:
    ViewHost* host_;
};

}  // namespace kalviron
