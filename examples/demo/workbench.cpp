// SPDX-License-Identifier: MIT
#include "workbench.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "controls_dialog.h"
#include "kalviron/framework/controls/message_box.h"
#include "kalviron/framework/controls/t_file_dialog.h"
#include "kalviron/framework/editor/t_edit_window.h"
#include "kalviron/framework/editor/t_file_editor.h"
#include "kalviron/framework/help/help_file_search.h"
#include "kalviron/framework/terminal/commands.h"
#include "kalviron/framework/terminal/keys.h"
#include "kalviron/framework/views/t_desktop.h"
#include "kalviron/framework/views/t_menu_bar.h"
#include "workbench_menus.h"

namespace kalviron {

namespace {

constexpr std::string_view kHelpFileName = "DEMO.HLP";

const char* CommandName(std::uint16_t command) {
    switch (command) {
        case cmOK:
            return "OK";
        case cmCancel:
            return "Cancel";
        default:
            return "another command";
    }
}

// The commands that work on the front window, and on the file of an editor window.
const TCommandSet& WindowCommands() {
    static const TCommandSet commands{cmClose, cmZoom, cmNext, cmPrev, cmResize, cmTile, cmCascade};
    return commands;
}
const TCommandSet& FileCommands() {
    static const TCommandSet commands{cmSave, cmSaveAs};
    return commands;
}

void EnableCommandsIf(bool enable, const TCommandSet& commands) {
    if (enable) {
        TView::EnableCommands(commands);
    } else {
        TView::DisableCommands(commands);
    }
}

// A file of the folder the workbench runs in by its name there, as the user would type it;
// any other by the path the dialog gave.
std::string ShownPath(const std::string& chosen) {
    std::error_code error;
    const std::string folder = std::filesystem::current_path(error).string();
    if (error || folder.empty()) return chosen;
    const std::string prefix = folder.back() == '/' ? folder : folder + "/";
    return chosen.rfind(prefix, 0) == 0 && chosen.size() > prefix.size()
               ? chosen.substr(prefix.size())
               : chosen;
}

// `path` in the one form two names of the same file share (Save as names a file by its whole
// path, Open by its name in the folder).
std::filesystem::path SamePath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path same = std::filesystem::weakly_canonical(path, error);
    return error ? std::filesystem::path(path) : same;
}

// The lowest number from 1 to 9 that no window on `desk` has (Alt+number brings it to the
// front); none when all are taken.
std::int16_t FreeWindowNumber(const TGroup& desk) {
    for (std::int16_t n = 1; n <= 9; ++n) {
        bool taken = false;
        for (const TView* view : desk.Subviews()) {
            const auto* window = dynamic_cast<const TWindow*>(view);
            taken = taken || (window != nullptr && window->Number == n);
        }
        if (!taken) return n;
    }
    return wnNoNumber;
}

}  // namespace

// DEMO.HLP is looked for as the program's help file is, so F1 works from any folder.
TWorkbench::TWorkbench(Terminal& terminal, TWorkbenchStatusLine::TWallClock wallClock)
    : THelpApplication(terminal, kHelpFileName, 0), wallClock_(std::move(wallClock)) {
    HelpSearch = InstalledHelpSearch("kalviron-demo");
    InitViews();
}

void TWorkbench::InitMenuBar() {
    MenuBar = Insert(std::make_unique<TMenuBar>(MenuBarBounds(Size), WorkbenchMenus()));
}

void TWorkbench::InitStatusLine() {
    // In the dialog of controls Esc closes it and there is no menu to open.
    auto controls = NewStatusKey(
        "~F1~ Help", kbF1, cmHelp,
        NewStatusKey("~Esc~ Close", kbEsc, cmCancel, NewStatusKey("~Alt+X~ Exit", kbAltX, cmQuit)));
    auto desk = NewStatusKey(
        "~F1~ Help", kbF1, cmHelp,
        NewStatusKey("~F10~ Menu", kbF10, cmMenu, NewStatusKey("~Alt+X~ Exit", kbAltX, cmQuit)));
    StatusLine = Insert(std::make_unique<TWorkbenchStatusLine>(
        StatusLineBounds(Size),
        NewStatusDef(hcFirstControl, hcLastControl, std::move(controls),
                     NewStatusDef(0, 0xFFFF, std::move(desk))),
        wallClock_));
}

void TWorkbench::HandleEvent(TEvent& event) {
    THelpApplication::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
        case cmControls:
            ClearEvent(event);
            RunControls();
            break;
        case cmOpen:
            ClearEvent(event);
            OpenFile();
            break;
        case cmAbout:
            ClearEvent(event);
            MessageBox("\003The framework's workbench\n\n\003kalviron-demo",
                       mfInformation | mfOKButton);
            break;
        default:
            break;
    }
}

void TWorkbench::GetEvent(TEvent& event) {
    // Before each event, as a key may follow the one that closed the last window at once.
    const TView* front = DeskTop != nullptr ? DeskTop->Current : nullptr;
    const bool window = front != nullptr && !front->GetState(sfModal);
    EnableCommandsIf(window, WindowCommands());
    EnableCommandsIf(window && dynamic_cast<const TEditWindow*>(front) != nullptr, FileCommands());
    THelpApplication::GetEvent(event);
}

void TWorkbench::RunControls() {
    auto fruits = NewFruitList();  // outlives the dialog, whose list box only shows it
    auto dialog = std::make_unique<TControlsDialog>(fruits.get());
    const std::uint16_t result = DeskTop->ExecView(dialog.get());
    report_ += std::string("kalviron-demo: closed with ") + CommandName(result) + "\n";
    if (result == cmOK) report_ += DescribeValues(dialog->Values());
}

void TWorkbench::OpenFile() {
    const std::optional<std::string> chosen = RunFileDialog(TFileDialogOptions{});
    if (chosen) Open(ShownPath(*chosen));
}

void TWorkbench::Open(const std::string& fileName) {
    if (TEditWindow* open = WindowOf(fileName)) {
        open->Select();
        return;
    }
    auto window = TEditWindow::Open(DeskTop->GetExtent(), fileName, FreeWindowNumber(*DeskTop));
    if (window != nullptr) DeskTop->Insert(std::move(window));
}

TEditWindow* TWorkbench::WindowOf(const std::string& fileName) const {
    const std::filesystem::path file = SamePath(fileName);
    for (TView* view : DeskTop->Subviews()) {
        auto* window = dynamic_cast<TEditWindow*>(view);
        if (window != nullptr && SamePath(window->Editor->FileName) == file) return window;
    }
    return nullptr;
}

}  // namespace kalviron
