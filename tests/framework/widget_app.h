#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/controls/t_button.h"
#include "framework/terminal/commands.h"
#include "framework/terminal/keys.h"
#include "framework/terminal/memory_terminal.h"
#include "framework/views/t_application.h"
#include "framework/views/t_status_line.h"
#include "framework/views/t_view.h"
#include "support/test_application.h"

namespace widgets_test {

// The application of the widget tests: the program's "~F1~ Help" status line, and a hook that
// sees every event as the modal loops fetch it (to open a further modal view, or to look at the
// screen at that moment).
class TWidgetsApp : public test_support::TTestApplication {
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

// The screen as UTF-8, for golden screens that can be read: the box-drawing, block and shade
// characters the widgets use become their Unicode forms, other bytes above 127 '?'.
inline std::string Utf8(std::string_view cp437) {
    std::string out;
    for (char c : cp437) {
        switch (static_cast<unsigned char>(c)) {
            case 0xB0:
                out += "░";
                break;
            case 0xB3:
                out += "│";
                break;
            case 0xBA:
                out += "║";
                break;
            case 0xBB:
                out += "╗";
                break;
            case 0xBC:
                out += "╝";
                break;
            case 0xBF:
                out += "┐";
                break;
            case 0xC0:
                out += "└";
                break;
            case 0xC4:
                out += "─";
                break;
            case 0xC8:
                out += "╚";
                break;
            case 0xC9:
                out += "╔";
                break;
            case 0xCD:
                out += "═";
                break;
            case 0xD9:
                out += "┘";
                break;
            case 0xDA:
                out += "┌";
                break;
            case 0xDB:
                out += "█";
                break;
            case 0xDC:
                out += "▄";
                break;
            case 0xDF:
                out += "▀";
                break;
            case 0xFE:
                out += "■";
                break;
            default:
                if (static_cast<unsigned char>(c) >= 0x80) {
                    out += '?';
                } else {
                    out += c;
                }
        }
    }
    return out;
}

// Rows [from, to) of what the terminal shows, one string each.
inline std::vector<std::string> Rows(const MemoryTerminal& term, int from, int to) {
    std::vector<std::string> rows;
    for (int y = from; y < to; ++y) rows.push_back(Utf8(term.RowText(y)));
    return rows;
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

}  // namespace widgets_test
