// SPDX-License-Identifier: MIT
// The tutorial's editor (docs/tutorial-editor.md): a clock on a timer.
#pragma once

#include <kalviron/framework/views/t_view.h>

#include <ctime>
#include <functional>

// The system's clock.
std::time_t SystemTime();

// The time of day, "HH:MM:SS", once a second.
class TClockView : public kalviron::TView {
  public:
    static constexpr int kWidth = 10;

    // Where the time comes from: the system's clock, or a test's.
    using TimeSource = std::function<std::time_t()>;

    explicit TClockView(const kalviron::TRect& bounds, TimeSource now = SystemTime);

    void Draw() override;
    const kalviron::TPalette* GetPalette() const override;
    void HandleEvent(kalviron::TEvent& event) override;

  private:
    TimeSource now_;
    kalviron::TTimerId timer_ = nullptr;
};
