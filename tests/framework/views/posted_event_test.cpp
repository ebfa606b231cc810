// SPDX-License-Identifier: MIT
// Events posted from other threads: real threads, and a loop that really blocks; every wait in
// these tests is bounded (the memory terminal's PushAwaitWake), and none sleeps to synchronise.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_draw_buffer.h"
#include "kalviron/framework/views/t_program.h"
#include "support/test_application.h"

namespace kalviron {

using namespace test_support;

namespace {

constexpr std::uint16_t cmProgress = 1000;  // InfoLong: per cent done

// The reference's progress display, as it stands there.
class TProgressView : public TView {
  public:
    explicit TProgressView(const TRect& r) : TView(r) { EventMask |= evBroadcast; }
    void Draw() override {
        const auto color = static_cast<std::uint8_t>(GetColor(1));
        const int filled = Size.x * percent_ / 100;
        TDrawBuffer b;
        b.MoveChar(0, '\xDB', color, filled);                // full block
        b.MoveChar(filled, '\xB0', color, Size.x - filled);  // light shade
        WriteLine(0, 0, Size.x, 1, b);
    }
    void HandleEvent(TEvent& event) override {
        TView::HandleEvent(event);
        if (event.What == evBroadcast && event.Message.Command == cmProgress) {
            percent_ = event.Message.InfoLong;
            Seen.push_back(percent_);
            DrawView();
            ClearEvent(event);
        }
    }
    std::vector<int> Seen;

  private:
    int percent_ = 0;
};

TEvent Progress(int done) {
    TEvent progress = TEvent::Broadcast(cmProgress);
    progress.Message.InfoLong = done;
    return progress;
}

// The loop is waiting (the thread that posts starts only then) with no timer and no input: the
// post alone ends the wait, and the program handles the event on its own thread.
TEST(PostedEvents, APostFromAnotherThreadWakesTheWaitingLoop) {
    ScriptedRun<TProbedApplication> run;
    TProbedApplication& app = run.Start();
    std::vector<TEvent> seen;
    std::thread::id handledOn;
    app.OnEvent = [&](TEvent& e) {
        seen.push_back(e);
        handledOn = std::this_thread::get_id();
    };
    std::jthread worker;
    run.terminal.PushAwaitWake([&] {
        worker = std::jthread([] { TProgram::PostEvent(TEvent::Command(cmProgress, nullptr, 7)); });
    });
    app.Run();
    worker.join();
    EXPECT_FALSE(run.terminal.WakeMissed());
    EXPECT_EQ(run.terminal.WakeUps(), 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].What, evCommand);
    EXPECT_EQ(seen[0].Message.Command, cmProgress);
    EXPECT_EQ(seen[0].Message.InfoLong, 7);
    EXPECT_EQ(handledOn, std::this_thread::get_id());
}

// A worker posts a hundred steps while the loop sleeps and wakes as they come: every step
// arrives, in order, and the display shows the last.
TEST(PostedEvents, AWorkerFeedsAProgressDisplay) {
    ScriptedRun<TProbedApplication> run({20, 5});
    TProbedApplication& app = run.Start();
    auto* bar = DeskTop->Insert(std::make_unique<TProgressView>(TRect(0, 1, 10, 2)));
    // Each wake takes what was posted by then; the loop waits again while the work goes on.
    std::jthread worker;
    run.terminal.PushAwaitWake(
        [&] {
            worker = std::jthread([] {
                for (int done = 1; done <= 100; ++done) TProgram::PostEvent(Progress(done));
            });
        },
        [&] { return bar->Seen.size() < 100; });
    app.Run();
    worker.join();
    EXPECT_FALSE(run.terminal.WakeMissed());
    std::vector<int> all(100);
    for (int i = 0; i < 100; ++i) all[static_cast<std::size_t>(i)] = i + 1;
    EXPECT_EQ(bar->Seen, all);
    EXPECT_EQ(run.Row(2), "██████████░░░░░░░░░░");
}

// A post has no program to go to between two programs: it waits for the next one, and what a
// program leaves untaken goes with it.
TEST(PostedEvents, APostWaitsForTheNextProgramAndGoesWithTheOneThatLeftIt) {
    TProgram::PostEvent(TEvent::Command(cmProgress, nullptr, 1));
    std::vector<std::int32_t> seen;
    {
        ScriptedRun<TProbedApplication> run;
        TProbedApplication& app = run.Start();
        app.OnEvent = [&](TEvent& e) { seen.push_back(e.Message.InfoLong); };
        app.Run();
        TProgram::PostEvent(TEvent::Command(cmProgress, nullptr, 2));  // never taken
    }
    ScriptedRun<TProbedApplication> next;
    TProbedApplication& app = next.Start();
    app.OnEvent = [&](TEvent& e) { seen.push_back(e.Message.InfoLong); };
    app.Run();
    EXPECT_EQ(seen, (std::vector<std::int32_t>{1}));
}

}  // namespace

}  // namespace kalviron
