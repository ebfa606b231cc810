// SPDX-License-Identifier: MIT
#pragma once

// An application with a menu bar of three menus (one with a nested menu, a separator and a
// disabled item), a status line that gives hints, and a record of the commands that reach it:
// the subject of the menus' tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/views/t_application.h"
#include "kalviron/framework/views/t_menu_bar.h"
#include "kalviron/framework/views/t_menu_box.h"
#include "kalviron/framework/views/t_program.h"
#include "kalviron/framework/views/t_status_line.h"
#include "support/test_application.h"

namespace kalviron {

namespace test_support {

inline constexpr std::uint16_t cmTestOpen = 200, cmTestSave = 201, cmTestPrint = 202,
                               cmTestExit = 203, cmTestUndo = 210, cmTestRedo = 211,
                               cmTestTile = 220, cmTestDeeper = 221, cmTestFurther = 222,
                               cmTestClose = 223;
inline constexpr std::uint16_t hcTestOpen = 300, hcTestSave = 301;

// File: Open... F3, Save F2, a line, Print (disabled), Exit Alt+X; Edit: Undo, Redo;
// Window: Tile, More (Deeper, Further), Close.
inline std::vector<TMenuItem> TestMenu() {
    return {
        SubMenu("~F~ile", {MenuItem("~O~pen...", cmTestOpen, kbF3, "F3", hcTestOpen),
                           MenuItem("~S~ave", cmTestSave, kbF2, "F2", hcTestSave), MenuSeparator(),
                           DisabledItem(MenuItem("~P~rint", cmTestPrint)),
                           MenuItem("E~x~it", cmTestExit, kbAltX, "Alt+X")}),
        SubMenu("~E~dit", {MenuItem("~U~ndo", cmTestUndo), MenuItem("~R~edo", cmTestRedo)}),
        SubMenu("~W~indow", {MenuItem("~T~ile", cmTestTile),
                             SubMenu("~M~ore", {MenuItem("~D~eeper", cmTestDeeper),
                                                MenuItem("~F~urther", cmTestFurther)}),
                             MenuItem("~C~lose", cmTestClose)}),
    };
}

// Hints for the Open and Save items.
class THintingStatusLine : public TStatusLine {
  public:
    using TStatusLine::TStatusLine;
    std::string Hint(std::uint16_t helpCtx) override {
        if (helpCtx == hcTestOpen) return "Opens a file";
        if (helpCtx == hcTestSave) return "Saves the file";
        return {};
    }
};

class TMenuApplication : public TApplication {
  public:
    // With `f10Key`, the status line turns F10 into cmMenu, as a program's "~F10~ Menu" does.
    explicit TMenuApplication(Terminal& terminal, bool f10Key = false)
        : TApplication(terminal), f10Key_(f10Key) {
        InitViews();
    }

    void InitMenuBar() override {
        MenuBar = Insert(std::make_unique<TMenuBar>(MenuBarBounds(Size), TestMenu()));
    }
    void InitStatusLine() override {
        auto keys = NewStatusKey("~Alt-Q~ Quit", kbAltQ, cmQuit);
        if (f10Key_) keys = NewStatusKey("~F10~ Menu", kbF10, cmMenu, std::move(keys));
        StatusLine = Insert(std::make_unique<THintingStatusLine>(
            StatusLineBounds(Size), NewStatusDef(0, 0xFFFF, std::move(keys))));
    }
    void HandleEvent(TEvent& event) override {
        TApplication::HandleEvent(event);
        if (event.What != evCommand) return;
        Commands.push_back(event.Message.Command);
        if (OpenBoxes() != 0) BoxOpenAtCommand = true;
        ClearEvent(event);
    }

    int OpenBoxes() const {
        int n = 0;
        for (TView* v : Subviews()) n += dynamic_cast<TMenuBox*>(v) != nullptr ? 1 : 0;
        return n;
    }

    std::vector<std::uint16_t> Commands;  // every command that reached the program
    bool BoxOpenAtCommand = false;

  private:
    bool f10Key_;
};

using TProbedMenuApplication = TProbed<TMenuApplication>;
using MenuRun = ScriptedRun<TProbedMenuApplication>;

// A run of the menu application on 80 by 25, started, in colour.
struct MenuTest : ::testing::Test {
    MenuTest() { run.Start(); }
    MenuRun run;
    const TPalette& colors = AppPaletteFor(apColor);
};

}  // namespace test_support

}  // namespace kalviron
