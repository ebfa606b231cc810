// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "kalviron/framework/views/t_status_line.h"
#include "kalviron/framework/views/t_timer_queue.h"

namespace kalviron {

// The workbench's status line: its keys, the highlighted menu item's hint, and at the right
// end a clock, the local time as HH:MM:SS, redrawn by a repeating one-second timer whose ticks
// fall just after each second begins.
class TWorkbenchStatusLine : public TStatusLine {
  public:
    using TWallClock = std::function<std::chrono::system_clock::time_point()>;

    // `wallClock` tells the time shown (a test gives its own).
    TWorkbenchStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs,
                         TWallClock wallClock);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    std::string Hint(std::uint16_t helpCtx) override;

    // The time shown, "HH:MM:SS" in local time.
    std::string TimeText() const;

    static constexpr int ClockWidth = 8;

  private:
    TWallClock wallClock_;
    TTimerId tick_ = nullptr;
};

}  // namespace kalviron
