// SPDX-License-Identifier: MIT
#include "clock_view.h"

#include <kalviron/framework/terminal/commands.h>
#include <kalviron/framework/terminal/event.h>
#include <kalviron/framework/views/t_draw_buffer.h>
#include <kalviron/framework/views/t_palette.h>
#include <kalviron/framework/views/view_flags.h>

#include <utility>

// The names this file takes from the libraries, which keep them in namespace kalviron.
using kalviron::cmTimerExpired;
using kalviron::evBroadcast;
using kalviron::gfGrowHiX;
using kalviron::gfGrowLoX;
using kalviron::TDrawBuffer;
using kalviron::TEvent;
using kalviron::TPalette;
using kalviron::TRect;

std::time_t SystemTime() {
    return std::time(nullptr);
}

TClockView::TClockView(const TRect& bounds, TimeSource now) : TView(bounds), now_(std::move(now)) {
    GrowMode = gfGrowLoX | gfGrowHiX;  // stays at the right end of the top row
    timer_ = SetTimer(1000, 1000);     // in a second, then every second
}

const TPalette* TClockView::GetPalette() const {
    static const TPalette palette("\x02");  // the menu bar's colours
    return &palette;
}

void TClockView::Draw() {
    const std::time_t now = now_();
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);

    const auto color = static_cast<std::uint8_t>(GetColor(1));
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, Size.x);
    b.MoveText(1, text, color);
    WriteLine(0, 0, Size.x, 1, b);
}

void TClockView::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    // Every timer's expiry is broadcast to every view: this one's is told by its id.
    if (event.What == evBroadcast && event.Message.Command == cmTimerExpired &&
        event.Message.InfoPtr == timer_) {
        DrawView();
        ClearEvent(event);
    }
}
