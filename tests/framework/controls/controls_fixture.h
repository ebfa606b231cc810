// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kalviron/framework/terminal/memory_terminal.h"
#include "kalviron/framework/views/t_application.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_dialog.h"
#include "kalviron/framework/views/t_program.h"
#include "support/test_application.h"

namespace kalviron {

// The application of the control tests (the framework's own status line): it can stop the
// scripted events at checkpoints, where a test looks at the controls and the screen in the
// middle of a modal run.
using ControlsApp = test_support::TProbed<TApplication>;

// An application on an 80x25 memory terminal with one dialog on its desktop. Scripted keys and
// mouse events are pushed to the terminal and Run() hands them to the dialog's modal loop; when
// the script runs out, the loop ends (and the application takes no more input: Restart() makes
// a new one). Check() queues a look at the state at that point of the script, with the screen
// shown on the terminal as it is then; after Run() the terminal shows the screen as it was after
// the last event.
class ControlsTest : public ::testing::Test {
  protected:
    ControlsTest() {
        term.SetExhaustionHandler([] {});
        Restart();
    }

    void Restart() {
        dialog = nullptr;
        app.reset();
        app = std::make_unique<ControlsApp>(term);
        dialog = DeskTop->Insert(std::make_unique<TDialog>(TRect(2, 1, 62, 19), "Controls"));
    }

    void Check(std::function<void()> check) {
        app->Probes.push_back(std::move(check));
        term.PushEvent(TEvent::Command(test_support::kProbeCommand));
    }

    template <class T>
    T* Add(std::unique_ptr<T> view) {
        return dialog->Insert(std::move(view));
    }

    std::uint16_t Run() { return DeskTop->ExecView(dialog); }

    // Screen coordinates of a cell of a view.
    static TPoint At(const TView* view, int x, int y) { return view->MakeGlobal({x, y}); }
    // `count` cells of the shown screen from a cell of a view, in UTF-8.
    std::string Text(const TView* view, int x, int y, int count) const {
        const TPoint g = At(view, x, y);
        return term.Utf8Cells(g.x, g.y, count);
    }
    std::uint8_t Attr(const TView* view, int x, int y) const {
        const TPoint g = At(view, x, y);
        return term.AttrAt(g.x, g.y);
    }
    // The attribute of entry `index` of the dialog palette in the colour application palette.
    static std::uint8_t DialogAttr(int index) {
        return AppPaletteFor(apColor).At(static_cast<std::size_t>(31 + index));
    }

    void Key(std::uint16_t keyCode, std::uint8_t shift = 0) {
        term.PushEvent(TEvent::Key(keyCode, shift));
    }
    void Keys(const std::vector<TEvent>& keys) {
        for (const TEvent& e : keys) term.PushEvent(e);
    }
    void Click(const TView* view, int x, int y, bool isDouble = false) {
        term.PushMouseClick(At(view, x, y), isDouble);
    }
    void Mouse(std::uint16_t what, const TView* view, int x, int y) {
        term.PushMouse(what, At(view, x, y));
    }

    MemoryTerminal term{{80, 25}};
    std::unique_ptr<ControlsApp> app;
    TDialog* dialog = nullptr;  // owned by the desktop
};

// Records the broadcasts that reach it (a subview of the dialog, not selectable).
class BroadcastProbe : public TView {
  public:
    BroadcastProbe() : TView(TRect(0, 0, 0, 0)) { EventMask |= evBroadcast; }
    void HandleEvent(TEvent& event) override {
        if (event.What == evBroadcast)
            seen.emplace_back(event.Message.Command, event.Message.InfoPtr);
    }
    int Count(std::uint16_t command, const void* source) const {
        int n = 0;
        for (const auto& [c, p] : seen) n += c == command && p == source ? 1 : 0;
        return n;
    }
    std::vector<std::pair<std::uint16_t, void*>> seen;
};

}  // namespace kalviron
