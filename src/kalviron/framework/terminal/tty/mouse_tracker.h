// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>

#include "kalviron/framework/terminal/event.h"
#include "kalviron/framework/terminal/t_point.h"
#include "kalviron/framework/terminal/tty/key_decoder.h"

namespace kalviron {

// Turns the terminal's mouse reports into the framework's mouse events: which buttons are held
// (a press adds its button to Buttons, a release gives the button released), double clicks
// (the same button again at the same cell within DoubleClick), drags (motion only while a button
// is held; motion that says nothing is held is a release the terminal lost), and evMouseAuto
// every Repeat while a button stays down, the first after FirstRepeat; a turn of the wheel is
// evMouseWheel, which holds no button. Positions are kept inside the screen.
class MouseTracker {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds DoubleClick{400};
    static constexpr std::chrono::milliseconds FirstRepeat{400};
    static constexpr std::chrono::milliseconds Repeat{50};

    void Report(const TMouseReport& report, TPoint screenSize, Clock::time_point now,
                std::deque<TEvent>& out);
    // When the next evMouseAuto is due; nothing while no button is held.
    std::optional<Clock::time_point> RepeatAt() const { return repeatAt_; }
    // Adds the evMouseAuto that is due by `now`, if one is.
    void Tick(Clock::time_point now, std::deque<TEvent>& out);
    // A key was pressed: it ends whatever the held button was doing (its release may be lost),
    // so nothing counts as held any more: no auto-repeat, no drag, until the next press.
    void KeyPressed();

  private:
    std::uint8_t held_ = 0;
    TPoint where_;
    std::uint8_t shift_ = 0;
    std::optional<Clock::time_point> repeatAt_;
    std::uint8_t lastPressButton_ = 0;
    TPoint lastPressWhere_;
    std::optional<Clock::time_point> lastPressTime_;
};

}  // namespace kalviron
