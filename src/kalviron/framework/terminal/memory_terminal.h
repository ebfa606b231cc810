// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kalviron/framework/terminal/t_wake_handle.h"
#include "kalviron/framework/terminal/terminal.h"

namespace kalviron {

// A terminal in memory for tests: a screen of any size that can be read back as text and as
// attributes, and a scripted queue of input events. When the script has run out, a waiting read
// calls the exhaustion handler and reports the end of input, so every modal loop ends instead of
// waiting for ever.
//
// Time is the terminal's own: its clock stands still until the script lets time pass
// (PushIdle, AdvanceClock), so timers fire at exact moments and no test sleeps. A wait that must
// be woken by another thread (PushAwaitWake) blocks for real, on the same kind of wake handle as
// the tty's.
class MemoryTerminal : public Terminal {
  public:
    explicit MemoryTerminal(TPoint size = {80, 25}, int colorMode = 0);

    TPoint Size() const override { return size_; }
    int ColorMode() const override { return colorMode_; }
    void Flush(const TScreenBuffer& screen, const TCursorState& cursor) override;
    bool ReadEvent(TEvent& event, bool wait) override;
    TWaitResult WaitEvent(TEvent& event, std::optional<TClock::time_point> deadline) override;
    void Wake() override { wake_.Raise(); }
    TClock::time_point Now() const override { return now_; }
    void Beep() override { ++beepCount_; }

    // --- the script ---
    void PushEvent(const TEvent& event);
    void PushKey(std::uint16_t keyCode);
    // Each byte as the key event of a typed character (KeyCodeOfChar).
    void PushText(std::string_view cp437);
    // The left button down and up again at `where` (screen coordinates).
    void PushMouseClick(TPoint where, bool isDouble = false);
    void PushMouse(std::uint16_t what, TPoint where, std::uint8_t buttons = mbLeftButton);
    // The terminal takes the new size when the program reads this point of the script; the
    // program then gets cmScreenChanged.
    void Resize(TPoint size);
    // The user does nothing for `span`: a wait with a deadline within it ends there, the clock
    // set to the deadline (what is left of the span stays at the front of the script); a wait
    // past it takes it all, and the clock moves on by all of it. A read that does not wait
    // stops at it (nothing pending). Time the program spends busy meanwhile (AdvanceClock) is
    // not the user's: it does not count against the span.
    void PushIdle(std::chrono::milliseconds span);
    // A wait here blocks, for real, until Wake() (from another thread, say) and then ends as
    // woken; the clock stands still. `onWaiting`, when set, runs in the waiting thread once the
    // first wait has begun (to start the thread that wakes it, say). With `waitAgain` set, the
    // step stays for the next wait as long as it answers true when that wait begins (more work
    // is to come). A wake that has not come after `limit` ends input, and WakeMissed() tells it.
    void PushAwaitWake(std::function<void()> onWaiting = {}, std::function<bool()> waitAgain = {},
                       std::chrono::milliseconds limit = std::chrono::seconds(10));
    // Time passes while the program is busy (from a handler, say): the clock moves on by `span`.
    void AdvanceClock(std::chrono::milliseconds span) { now_ += span; }
    std::size_t PendingEvents() const { return script_.size(); }

    using ExhaustionHandler = std::function<void()>;
    // Called on a waiting read with nothing left; returns the previous handler.
    ExhaustionHandler SetExhaustionHandler(ExhaustionHandler handler);

    // --- what was shown (by the last Flush) ---
    // As UTF-8 text, every cell's grapheme (box lines, shades and arrows as themselves; a wide
    // character once, for both of its cells): the whole screen with its rows joined by '\n', one
    // row, the rows [from, to), and `count` cells of row y from column x (cut at the row's end).
    std::string Utf8Screen() const;
    std::string Utf8Row(int y) const;
    std::vector<std::string> Utf8Rows(int from, int to) const;
    std::string Utf8Cells(int x, int y, int count) const;
    // The first cell, row by row, where `utf8` shows; nothing when it is nowhere on the screen.
    std::optional<TPoint> Find(std::string_view utf8) const;
    // One cell: its CP437 character ('?' for a character outside CP437 and for both halves of a
    // wide one) and its attribute.
    char CharAt(int x, int y) const;
    std::uint8_t AttrAt(int x, int y) const;
    // One cell as it is: its grapheme, its attribute and which part of a wide character it holds
    // (a blank outside the screen); and its grapheme as UTF-8 (empty for the right half of a wide
    // character, and outside the screen).
    TScreenCell CellAt(int x, int y) const;
    std::string TextAt(int x, int y) const;
    TCursorState Cursor() const { return cursor_; }
    int FlushCount() const { return flushCount_; }
    int BeepCount() const { return beepCount_; }
    // Waits that ended with no input: at their deadline or by Wake(). An idle program with no
    // timer makes none.
    int WakeUps() const { return wakeUps_; }
    bool WakeMissed() const { return wakeMissed_; }

  private:
    enum class StepKind { Event, Resize, Idle, AwaitWake };
    struct Step {
        TEvent Event;
        StepKind Kind = StepKind::Event;
        TPoint NewSize;
        TClock::duration Span{};  // Idle: what is left; AwaitWake: the limit
        std::function<void()> OnWaiting;
        std::function<bool()> WaitAgain;
    };
    const TScreenCell* Cell(int x, int y) const;
    TEvent TakeEventStep();
    TWaitResult Idle(std::optional<TClock::time_point> deadline);
    TWaitResult AwaitWake();
    TWaitResult WokenUp(TWaitResult how) {
        ++wakeUps_;
        return how;
    }

    TPoint size_;
    int colorMode_;
    std::vector<TScreenCell> cells_;
    TCursorState cursor_;
    int flushCount_ = 0;
    int beepCount_ = 0;
    std::deque<Step> script_;
    ExhaustionHandler onExhausted_;
    TClock::time_point now_ = TClock::now();
    TWakeHandle wake_;
    int wakeUps_ = 0;
    bool wakeMissed_ = false;
};

}  // namespace kalviron
