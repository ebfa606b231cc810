// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "kalviron/framework/editor/t_edit_window.h"
#include "kalviron/framework/editor/t_file_editor.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/terminal/memory_terminal.h"
#include "kalviron/framework/views/t_desktop.h"
#include "support/test_application.h"
#include "support/typed_utf8.h"

namespace kalviron {

// An edit window of 40x12 at the desktop's top left (so 38x10 of text, screen rows 2 to 11 and
// columns 1 to 38) in an application on an 80x25 memory terminal. Keys are pushed to the
// terminal and Run() hands them to the program's loop, which ends when they run out.
class EditorTest : public ::testing::Test {
  protected:
    EditorTest() {
        run.Start();
        window = DeskTop->Insert(std::make_unique<TEditWindow>(TRect(0, 0, 40, 12), "", 1));
        editor = window->Editor;
    }

    void SetText(std::string bytes) { editor->SetText(std::move(bytes)); }
    void Key(std::uint16_t keyCode, std::uint8_t shift = 0, int times = 1) {
        for (int i = 0; i < times; ++i) run.terminal.PushEvent(TEvent::Key(keyCode, shift));
    }
    // Typed as a terminal sends it: every character with its Unicode value.
    void Type(std::string_view utf8) {
        for (const TEvent& e : test_support::TypedUtf8(utf8)) run.terminal.PushEvent(e);
    }
    void Run() { run.app->Run(); }
    // Screen coordinates of a cell of the text area.
    TPoint At(int x, int y) const { return editor->MakeGlobal({x, y}); }
    // A row of the text area as shown.
    std::string TextRow(int y) {
        const TPoint g = At(0, y);
        run.app->FlushScreen();
        return run.terminal.Utf8Cells(g.x, g.y, editor->Size.x);
    }
    std::string Bytes() const { return editor->Bytes(); }

    test_support::ScriptedRun<test_support::TProbedApplication> run;
    TEditWindow* window = nullptr;  // owned by the desktop
    TFileEditor* editor = nullptr;
};

}  // namespace kalviron
