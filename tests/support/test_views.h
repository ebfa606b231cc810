// SPDX-License-Identifier: MIT
#pragma once

// Views that stand in for real ones in the tests of views, dialogs and their modal loops.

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
#include "kalviron/framework/views/t_group.h"
#include "kalviron/framework/views/t_status_line.h"
#include "kalviron/framework/views/t_view.h"
#include "support/test_application.h"

namespace kalviron {

namespace test_support {

// `times` copies of `text`: a row of the desktop's "░", say.
inline std::string Repeat(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// A view that fills itself with one character in its colour 1 and remembers what reached it.
class TProbe : public TView {
  public:
    TProbe(const TRect& r, char fill, std::vector<std::string>* log = nullptr,
           std::string name = {})
        : TView(r), Fill(fill), Log(log), Name(std::move(name)) {}

    void Draw() override {
        for (int y = 0; y < Size.y; ++y) WriteChar(0, y, Fill, 1, Size.x);
    }
    void HandleEvent(TEvent& event) override {
        TView::HandleEvent(event);
        if (event.What == evNothing) return;
        if (Log != nullptr) Log->push_back(Name + ":" + Describe(event));
        if (event.What == evKeyDown && TakesKey != 0 && event.KeyDown.KeyCode == TakesKey) {
            ClearEvent(event);
        }
        if ((event.What & (evCommand | evBroadcast)) != 0 && TakesCommand != 0 &&
            event.Message.Command == TakesCommand) {
            ClearEvent(event);
        }
        if ((event.What & evMouse) != 0 && TakesMouse) ClearEvent(event);
    }
    const TPalette* GetPalette() const override { return Palette.Size() ? &Palette : nullptr; }
    bool Valid(std::uint16_t command) override {
        if (Log != nullptr) Log->push_back(Name + ":valid " + std::to_string(command));
        return Accepts;
    }

    static std::string Describe(const TEvent& e) {
        switch (e.What) {
            case evKeyDown:
                return "key " + std::to_string(e.KeyDown.KeyCode);
            case evCommand:
                return "command " + std::to_string(e.Message.Command);
            case evBroadcast:
                return "broadcast " + std::to_string(e.Message.Command);
            case evMouseDown:
                return "down";
            case evMouseUp:
                return "up";
            default:
                return "other";
        }
    }

    char Fill;
    std::vector<std::string>* Log;
    std::string Name;
    TPalette Palette;
    std::uint16_t TakesKey = 0;
    std::uint16_t TakesCommand = 0;  // as a command or a broadcast
    bool TakesMouse = false;
    bool Accepts = true;
};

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

}  // namespace test_support

}  // namespace kalviron
