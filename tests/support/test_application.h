// SPDX-License-Identifier: MIT
#pragma once

// Applications for tests on a memory terminal, and a scripted run of one: the pieces every
// test that drives views through an application's modal loops needs.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kalviron/framework/terminal/commands.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/terminal/memory_terminal.h"
#include "kalviron/framework/views/t_application.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_status_line.h"

namespace kalviron {

namespace test_support {

// The program's one-key status line, "~F1~ Help" for every context, on the bottom row of
// `extent`.
inline std::unique_ptr<TStatusLine> NewHelpStatusLine(TRect extent) {
    extent.a.y = extent.b.y - 1;
    return std::make_unique<TStatusLine>(
        extent, NewStatusDef(0, 0xFFFF, NewStatusKey("~F1~ Help", kbF1, cmHelp)));
}

// An application with the program's status line.
class TTestApplication : public TApplication {
  public:
    explicit TTestApplication(Terminal& terminal) : TApplication(terminal) { InitViews(); }
    void InitStatusLine() override { StatusLine = Insert(NewHelpStatusLine(GetExtent())); }
};

// A command no view knows: a probed application runs its next check when it fetches one.
inline constexpr std::uint16_t kProbeCommand = 0xF00D;

// `Base` with the one hook of the tests into its modal loops: its event source runs checks
// inside whichever modal loop is running, with the screen shown on the terminal as it is then.
// A check queued at a point of the script (ScriptedRun::Probe) runs when the loop reaches that
// point; OnEvent, when set, sees every other event as a loop fetches it, before any view does,
// and may change it (to open a further modal view, say, or to look at the screen then).
template <class Base>
class TProbed : public Base {
  public:
    template <class... Args>
    explicit TProbed(Args&&... args) : Base(std::forward<Args>(args)...) {
        this->InitViews();  // does nothing if Base made them
    }

    void GetEvent(TEvent& event) override {
        Base::GetEvent(event);
        if (event.What == evNothing) return;
        if (event.What != evCommand || event.Message.Command != kProbeCommand) {
            if (OnEvent) OnEvent(event);
            return;
        }
        this->ClearEvent(event);
        this->FlushScreen();
        if (Probes.empty()) return;
        auto probe = std::move(Probes.front());
        Probes.pop_front();
        probe();
    }

    std::deque<std::function<void()>> Probes;
    std::function<void(TEvent&)> OnEvent;
};

// The probed application with the program's status line.
using TProbedApplication = TProbed<TTestApplication>;

// An application `App` on a memory terminal of its own and the script of events it runs on.
// When the script runs out every modal loop ends (quietly, unless the test sets its own
// handler). Start() makes the application, so a run can set up what the application needs
// first; with a probed `App`, Probe() queues a check at the current point of the script.
template <class App>
class ScriptedRun {
  public:
    explicit ScriptedRun(TPoint size = {80, 25}, int colorMode = 0) : terminal(size, colorMode) {
        terminal.SetExhaustionHandler([] {});
    }
    ScriptedRun(const ScriptedRun&) = delete;
    ScriptedRun& operator=(const ScriptedRun&) = delete;

    template <class... Args>
    App& Start(Args&&... args) {
        app.reset();
        app = std::make_unique<App>(terminal, std::forward<Args>(args)...);
        app->InitViews();  // for an App that leaves it to its user
        return *app;
    }

    void Key(std::uint16_t keyCode, int times = 1) {
        for (int i = 0; i < times; ++i) terminal.PushKey(keyCode);
    }
    void Text(std::string_view cp437) { terminal.PushText(cp437); }
    void Probe(std::function<void()> check) {
        app->Probes.push_back(std::move(check));
        terminal.PushEvent(TEvent::Command(kProbeCommand));
    }

    // What the screen shows now (drawn, as the program shows it before it waits), one row or
    // all rows, in UTF-8; Screen() ends every row with a line feed.
    std::string Row(int y) {
        app->FlushScreen();
        return terminal.Utf8Row(y);
    }
    std::vector<std::string> Rows() {
        app->FlushScreen();
        return terminal.Utf8Rows(0, terminal.Size().y);
    }
    std::string Screen() {
        app->FlushScreen();
        return terminal.Utf8Screen() + "\n";
    }
    std::uint8_t Attr(int x, int y) {
        app->FlushScreen();
        return terminal.AttrAt(x, y);
    }

    MemoryTerminal terminal;
    std::unique_ptr<App> app;
};

// Shows whatever was drawn: the program flushes by itself only before it waits.
inline void Show(TProgram& app) {
    app.FlushScreen();
}

// A test whose script runs out has gone wrong: fail it, loudly, instead of printing a line.
inline void FailWhenScriptRunsOut(MemoryTerminal& term) {
    term.SetExhaustionHandler([] { ADD_FAILURE() << "the scripted events ran out"; });
}

}  // namespace test_support

}  // namespace kalviron
