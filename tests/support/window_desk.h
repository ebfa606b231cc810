// SPDX-License-Identifier: MIT
#pragma once

// A program with windows on its desktop, driven by scripted input on a memory terminal, and the
// screen it would draw afresh: what the tests of moving, sizing and arranging windows share.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kalviron/framework/terminal/memory_terminal.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_dialog.h"
#include "kalviron/framework/views/t_window.h"
#include "support/test_application.h"

namespace kalviron {

namespace test_support {

inline constexpr std::uint8_t kEveryWindowFlag = wfMove | wfGrow | wfClose | wfZoom;

// What makes a window look as it does: enough to make it again elsewhere.
struct WindowShape {
    TRect Bounds;
    std::string Title;
    std::int16_t Number = 0;
    std::uint8_t Flags = 0;
    std::uint8_t GrowMode = 0;
    bool Dialog = false;
};

// Every cell of the screen shown last: its text and its attribute, row by row.
inline std::string ScreenCells(const MemoryTerminal& term) {
    std::string cells;
    for (int y = 0; y < term.Size().y; ++y) {
        cells += term.Utf8Row(y) + "\n";
        for (int x = 0; x < term.Size().x; ++x) {
            char attr[4];
            std::snprintf(attr, sizeof attr, "%02X", term.AttrAt(x, y));
            cells += attr;
        }
        cells += "\n";
    }
    return cells;
}

class WindowDesk {
  public:
    explicit WindowDesk(TPoint size = {80, 25}) : term(size) {
        term.SetExhaustionHandler([] {});
        app = std::make_unique<TTestApplication>(term);
    }

    // A window on the desktop, in front of the others (and so current).
    TWindow* Open(const TRect& bounds, std::string_view title, std::int16_t number = 0,
                  std::uint8_t flags = kEveryWindowFlag,
                  std::uint8_t growMode = gfGrowAll | gfGrowRel) {
        auto w = std::make_unique<TWindow>(bounds, title, number);
        w->Flags = flags;
        w->GrowMode = growMode;
        return DeskTop->Insert(std::move(w));
    }
    TDialog* OpenDialog(const TRect& bounds, std::string_view title) {
        return DeskTop->Insert(std::make_unique<TDialog>(bounds, title));
    }
    TWindow* Front() const { return dynamic_cast<TWindow*>(DeskTop->Current); }

    // Runs the program's loop over what was scripted so far.
    void Run() { app->Run(); }
    void Key(std::uint16_t keyCode, std::uint8_t shift = 0) {
        term.PushEvent(TEvent::Key(keyCode, shift));
    }
    // A mouse drag from `from` through `to` (screen coordinates), let go at the last.
    void Drag(TPoint from, const std::vector<TPoint>& to) {
        term.PushMouse(evMouseDown, from);
        for (TPoint p : to) term.PushMouse(evMouseMove, p);
        term.PushMouse(evMouseUp, to.empty() ? from : to.back());
    }
    void Resize(TPoint size) { term.Resize(size); }

    std::vector<WindowShape> Shapes() const {
        std::vector<WindowShape> shapes;
        for (const TView* v : DeskTop->Subviews()) {
            if (const auto* w = dynamic_cast<const TWindow*>(v)) {
                shapes.push_back({w->GetBounds(), w->GetTitle(80), w->Number, w->Flags, w->GrowMode,
                                  dynamic_cast<const TDialog*>(w) != nullptr});
            }
        }
        return shapes;
    }
    std::string Cells() {
        app->FlushScreen();
        return ScreenCells(term);
    }

    MemoryTerminal term;
    std::unique_ptr<TTestApplication> app;
};

// The screen a new program of `size` draws with these windows, back to front, the last current.
inline std::string FreshScreen(TPoint size, const std::vector<WindowShape>& shapes) {
    WindowDesk fresh(size);
    for (const WindowShape& s : shapes) {
        if (s.Dialog) {
            fresh.OpenDialog(s.Bounds, s.Title);  // as a dialog is made: its own flags
        } else {
            fresh.Open(s.Bounds, s.Title, s.Number, s.Flags, s.GrowMode);
        }
    }
    return fresh.Cells();
}

// Ends `desk`'s program and checks that what it shows is what a fresh one draws: no cell left
// over from before a change.
inline void ExpectLikeAFreshDraw(WindowDesk& desk) {
    const std::string shown = desk.Cells();
    const TPoint size = desk.term.Size();
    const std::vector<WindowShape> shapes = desk.Shapes();
    desk.app.reset();  // one program at a time: the globals are its
    EXPECT_EQ(shown, FreshScreen(size, shapes));
}

}  // namespace test_support

}  // namespace kalviron
