// SPDX-License-Identifier: MIT
// kalviron-idle-clock [--clock] [--worker N]: an application left idle on the real terminal, for
// bench/idle-wakeups and the terminal's end-to-end tests. With --clock, a view at the top right
// shows the time as HH:MM:SS, redrawn by a timer each second, as a status-line clock is; with
// --worker N, F2 starts a thread that posts N events, and a view on the top row counts them as
// they arrive ("posted N"): the program waits meanwhile, so only the posts wake it. Alt+X ends it.

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/terminal/open_terminal.h"
#include "kalviron/framework/views/t_application.h"
#include "kalviron/framework/views/t_draw_buffer.h"

using namespace kalviron;

namespace {

class TClockView : public TView {
  public:
    explicit TClockView(const TRect& bounds) : TView(bounds) {
        EventMask |= evBroadcast;
        // On the second of the wall clock, then every second.
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        const auto intoSecond = now - std::chrono::floor<std::chrono::seconds>(now);
        const auto toNext = std::chrono::seconds(1) - intoSecond;
        timer_ = SetTimer(
            static_cast<unsigned>(std::chrono::ceil<std::chrono::milliseconds>(toNext).count()),
            1000);
    }
    void Draw() override {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char text[16];
        std::strftime(text, sizeof text, "%H:%M:%S", &local);
        TDrawBuffer b;
        b.MoveStr(0, text, static_cast<std::uint8_t>(GetColor(1)));
        WriteLine(0, 0, Size.x, 1, b);
    }
    void HandleEvent(TEvent& event) override {
        TView::HandleEvent(event);
        if (event.What == evBroadcast && event.Message.Command == cmTimerExpired &&
            event.Message.InfoPtr == timer_) {
            DrawView();
        }
    }

  private:
    TTimerId timer_ = nullptr;
};

constexpr std::uint16_t cmPosted = 1000;  // InfoLong: how many so far

class TPostCounter : public TView {
  public:
    explicit TPostCounter(const TRect& bounds) : TView(bounds) { EventMask |= evBroadcast; }
    void Draw() override {
        TDrawBuffer b;
        b.MoveStr(0, "posted " + std::to_string(count_), static_cast<std::uint8_t>(GetColor(1)));
        WriteLine(0, 0, Size.x, 1, b);
    }
    void HandleEvent(TEvent& event) override {
        TView::HandleEvent(event);
        if (event.What == evBroadcast && event.Message.Command == cmPosted) {
            count_ = event.Message.InfoLong;
            DrawView();
            ClearEvent(event);
        }
    }

  private:
    long count_ = 0;
};

// Starts the worker on F2.
class TIdleApp : public TApplication {
  public:
    TIdleApp(Terminal& terminal, int posts) : TApplication(terminal), posts_(posts) { InitViews(); }
    void HandleEvent(TEvent& event) override {
        TApplication::HandleEvent(event);
        if (event.What != evKeyDown || event.KeyDown.KeyCode != kbF2 || posts_ == 0) return;
        ClearEvent(event);
        worker_ = std::jthread([posts = std::exchange(posts_, 0)] {
            for (int n = 1; n <= posts; ++n) {
                TEvent posted = TEvent::Broadcast(cmPosted);
                posted.Message.InfoLong = n;
                TProgram::PostEvent(posted);
            }
        });
    }

  private:
    int posts_;
    std::jthread worker_;
};

}  // namespace

int main(int argc, char** argv) {
    bool clock = false;
    int posts = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--clock") clock = true;
        if (arg == "--worker" && i + 1 < argc) posts = std::stoi(argv[++i]);
    }
    std::string error;
    auto terminal = OpenTerminal(error);
    if (terminal == nullptr) {
        std::fprintf(stderr, "kalviron-idle-clock: %s\n", error.c_str());
        return 1;
    }
    TIdleApp app(*terminal, posts);
    if (clock) {
        const TRect extent = app.GetExtent();
        app.Insert(std::make_unique<TClockView>(TRect(extent.b.x - 9, 0, extent.b.x - 1, 1)));
    }
    if (posts > 0) app.Insert(std::make_unique<TPostCounter>(TRect(0, 0, 20, 1)));
    app.Run();
    return 0;
}
