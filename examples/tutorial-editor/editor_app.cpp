// SPDX-License-Identifier: MIT
#include "editor_app.h"

#include <kalviron/framework/controls/t_file_dialog.h>
#include <kalviron/framework/editor/t_file_editor.h>
#include <kalviron/framework/terminal/commands.h>
#include <kalviron/framework/terminal/keys.h>
#include <kalviron/framework/views/t_command_set.h>
#include <kalviron/framework/views/t_desktop.h>
#include <kalviron/framework/views/t_menu_bar.h>
#include <kalviron/framework/views/t_menu_item.h>
#include <kalviron/framework/views/t_status_line.h>
#include <kalviron/framework/views/t_window.h>

#include <memory>
#include <utility>
#include <vector>

// The names this file takes from the libraries, which keep them in namespace kalviron.
using kalviron::cmMenu;
using kalviron::cmOpen;
using kalviron::cmQuit;
using kalviron::cmSave;
using kalviron::DeskTop;
using kalviron::evBroadcast;
using kalviron::evCommand;
using kalviron::kbAltX;
using kalviron::kbF10;
using kalviron::kbF2;
using kalviron::kbF3;
using kalviron::kbF9;
using kalviron::MenuBar;
using kalviron::MenuItem;
using kalviron::MenuSeparator;
using kalviron::NewStatusDef;
using kalviron::NewStatusKey;
using kalviron::RunFileDialog;
using kalviron::StatusLine;
using kalviron::SubMenu;
using kalviron::TApplication;
using kalviron::TCommandSet;
using kalviron::TEditWindow;
using kalviron::Terminal;
using kalviron::TEvent;
using kalviron::TFileDialogOptions;
using kalviron::TMenuBar;
using kalviron::TMenuItem;
using kalviron::TRect;
using kalviron::TStatusLine;
using kalviron::wnNoNumber;

// Runs an editor whose word count follows the front window. Opening a file or choosing Count words
// starts counter_ on an editor's bytes, and its progress comes back as cmCountChanged broadcasts,
// which GetEvent takes and hands to CountView. InitViews is called here and not left to the base
// constructor, where virtual calls would not reach this class's menu and status line; the clock
// and count are inserted after it.
TEditorApp::TEditorApp(Terminal& terminal, TClockView::TimeSource now) : TApplication(terminal) {
    InitViews();
    // The clock and the count stand on the right of the menu bar's row, in front of it.
    const int right = MenuBarBounds(Size).b.x;
    // With the bar's right edge at 80, the clock takes columns 70 to 79 and the count 40 to 69.
    const int clockLeft = right - TClockView::kWidth;
    Clock = Insert(std::make_unique<TClockView>(TRect(clockLeft, 0, right, 1), std::move(now)));
    const int countLeft = clockLeft - TCountView::kWidth;
    CountView = Insert(std::make_unique<TCountView>(TRect(countLeft, 0, clockLeft, 1)));
}

void TEditorApp::InitMenuBar() {
    std::vector<TMenuItem> menus = {
        SubMenu("~F~ile",
                {
                    MenuItem("~O~pen...", cmOpen, kbF3, "F3"),
                    MenuItem("~S~ave", cmSave, kbF2, "F2"),
                    MenuItem("~C~ount words", cmCount, kbF9, "F9"),
                    MenuSeparator(),
                    MenuItem("E~x~it", cmQuit, kbAltX, "Alt+X"),
                }),
    };
    MenuBar = Insert(std::make_unique<TMenuBar>(MenuBarBounds(Size), std::move(menus)));
}

void TEditorApp::InitStatusLine() {
    // The single definition spans contexts 0 to 0xFFFF, so the same keys show whatever has the
    // focus.
    StatusLine = Insert(std::make_unique<TStatusLine>(
        StatusLineBounds(Size),
        NewStatusDef(0, 0xFFFF,
                     NewStatusKey("~F2~ Save", kbF2, cmSave,
                                  NewStatusKey("~F3~ Open", kbF3, cmOpen,
                                               NewStatusKey("~F10~ Menu", kbF10, cmMenu,
                                                            NewStatusKey("~Alt+X~ Exit", kbAltX,
                                                                         cmQuit)))))));
}

void TEditorApp::HandleEvent(TEvent& event) {
    // The base class goes first; a command it has used up is no longer evCommand and stops at the
    // next line.
    TApplication::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
        case cmOpen:
            // Cleared before the dialog opens, so the command is already spent while the dialog
            // runs its own event loop.
            ClearEvent(event);
            AskAndOpen();
            break;
        case cmCount:
            ClearEvent(event);
            CountFront();
            break;
        default:
            break;
    }
}

void TEditorApp::GetEvent(TEvent& event) {
    // Save and Count need a window: without one, their menu items are drawn disabled.
    const TCommandSet needWindow{cmSave, cmCount};
    // Done before the next event is fetched, so a key that follows the closing of the last window
    // already finds both commands disabled.
    if (FrontWindow() != nullptr) {
        EnableCommands(needWindow);
    } else {
        DisableCommands(needWindow);
    }
    TApplication::GetEvent(event);
    // The counter's news comes out of whatever modal loop runs: the count view takes it here.
    if (event.What == evBroadcast && event.Message.Command == cmCountChanged) {
        // The broadcast is only a signal: the figures are read from counter_ at this moment.
        CountView->Show(counter_.Count());
        ClearEvent(event);
    }
}

bool TEditorApp::OpenFile(const std::string& path) {
    std::unique_ptr<TEditWindow> window = TEditWindow::Open(DeskTop->GetExtent(), path, wnNoNumber);
    if (window == nullptr) return false;  // the editor has told why in a message box
    // The desktop owns the window from here and `window` is empty after the move, so the editor is
    // reached through the pointer Insert returns.
    const TEditWindow* shown = DeskTop->Insert(std::move(window));
    counter_.Start(shown->Editor->Bytes());
    return true;
}

void TEditorApp::AskAndOpen() {
    // A cancelled dialog gives no path and nothing happens; the result of OpenFile can be dropped,
    // as the user has been told of a failure.
    if (const auto path = RunFileDialog(TFileDialogOptions{})) OpenFile(*path);
}

void TEditorApp::CountFront() {
    if (const TEditWindow* window = FrontWindow()) counter_.Start(window->Editor->Bytes());
}

// Null when there is no desktop, when nothing is current on it, or when the current view is not an
// editor window; GetEvent and CountFront both rely on that.
TEditWindow* TEditorApp::FrontWindow() const {
    return DeskTop != nullptr ? dynamic_cast<TEditWindow*>(DeskTop->Current) : nullptr;
}
