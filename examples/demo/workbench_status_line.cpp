// SPDX-License-Identifier: MIT
#include "workbench_status_line.h"

#include <ctime>
#include <utility>

#include "kalviron/framework/terminal/commands.h"
#include "workbench_menus.h"

namespace kalviron {

namespace {

// The clock's cells: the time with a blank on each side.
constexpr int kClockCells = TWorkbenchStatusLine::ClockWidth + 2;

// A few milliseconds past the next second, so that a tick never shows the second before.
unsigned MsToNextSecond(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    const auto intoSecond = duration_cast<milliseconds>(now.time_since_epoch()) % seconds(1);
    return static_cast<unsigned>((seconds(1) - intoSecond).count()) + 5;
}

}  // namespace

TWorkbenchStatusLine::TWorkbenchStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs,
                                           TWallClock wallClock)
    : TStatusLine(bounds, std::move(defs)), wallClock_(std::move(wallClock)) {
    tick_ = SetTimer(MsToNextSecond(wallClock_()), 1000);
}

std::string TWorkbenchStatusLine::TimeText() const {
    const std::time_t t = std::chrono::system_clock::to_time_t(wallClock_());
    std::tm local{};
    char text[16] = "";
    if (localtime_r(&t, &local) == nullptr ||
        std::strftime(text, sizeof text, "%H:%M:%S", &local) == 0) {
        return "--:--:--";
    }
    return text;
}

// The hint stops short of the clock: its blanks are drawn over.
std::string TWorkbenchStatusLine::Hint(std::uint16_t helpCtx) {
    const std::string hint = MenuHint(helpCtx);
    return hint.empty() ? hint : hint + std::string(kClockCells - 1, ' ');
}

void TWorkbenchStatusLine::Draw() {
    TStatusLine::Draw();
    if (Size.x < kClockCells) return;
    TDrawBuffer b;
    const auto normal = static_cast<std::uint8_t>(GetColor(0x0201) & 0xFF);
    b.MoveChar(0, ' ', normal, kClockCells);
    b.MoveStr(1, TimeText(), normal);
    WriteLine(Size.x - kClockCells, 0, kClockCells, 1, b);
}

void TWorkbenchStatusLine::HandleEvent(TEvent& event) {
    if (event.What == evBroadcast && event.Message.Command == cmTimerExpired &&
        event.Message.InfoPtr == tick_) {
        DrawView();
        ClearEvent(event);
        return;
    }
    TStatusLine::HandleEvent(event);
}

}  // namespace kalviron
