#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kalviron/framework/controls/t_button.h"
#include "kalviron/framework/terminal/commands.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/terminal/memory_terminal.h"
#include "kalviron/framework/views/t_application.h"
#include "kalviron/framework/views/t_status_line.h"
#include "kalviron/framework/views/t_view.h"
#include "support/test_application.h"

namespace framework_test {

// The application of the dialog and message box tests: the program's "~F1~ Help" status line, and a
// hook that sees every event as the modal loops fetch it (to open a further modal view, or to look
// at the screen at that moment).
class THookedApp : public test_support::TTestApplication {
  public:
    using TTestApplication::TTestApplication;
    void GetEvent(TEvent& event) override {
        TTestApplication::GetEvent(event);
        if (OnEvent && event.What != evNothing) OnEvent(event);
    }
    std::function<void(TEvent&)> OnEvent;
};

// A test whose script runs out has gone wrong: fail it, loudly, instead of printing a line.
inline void FailWhenScriptRunsOut(MemoryTerminal& term) {
    term.SetExhaustionHandler([] { ADD_FAILURE() << "the scripted events ran out"; });
}

using test_support::Show;

// A focusable stand-in for an input line: shows its text in the input line colour (dialog
// entry 19) and takes every printable key typed while it has the focus.
class TTypingView : public TView {
  public:
    explicit TTypingView(const TRect& r) : TView(r) { Options |= ofSelectable | ofFirstClick; }
    void Draw() override {
        TDrawBuffer b;
        b.MoveChar(0, ' ', MapColor(19), Size.x);
        b.MoveStr(0, Typed, MapColor(19));
        WriteLine(0, 0, Size.x, 1, b);
    }
    void HandleEvent(TEvent& event) override {
        TView::HandleEvent(event);
        if (event.What == evKeyDown && event.KeyDown.CharCode() >= ' ') {
            Typed.push_back(static_cast<char>(event.KeyDown.CharCode()));
            DrawView();
            ClearEvent(event);
        }
    }
    std::string Typed;
};

// A button that does its work in place: it catches its own command before the dialog sees it
// (buttons pre-process focused events) and counts how often it ran.
class TCountingButton : public TButton {
  public:
    using TButton::TButton;
    void HandleEvent(TEvent& event) override {
        TButton::HandleEvent(event);
        if (event.What == evCommand && event.Message.Command == Command) {
            ++Runs;
            if (Work) Work();
            ClearEvent(event);
        }
    }
    int Runs = 0;
    std::function<void()> Work;
};

}  // namespace framework_test
