// SPDX-License-Identifier: MIT
#include "workbench.h"

#include <memory>
#include <string_view>
#include <utility>

#include "controls_dialog.h"
#include "kalviron/framework/controls/message_box.h"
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

// The commands that work on the front window.
const TCommandSet& WindowCommands() {
    static const TCommandSet commands{cmClose, cmZoom, cmNext, cmPrev, cmResize, cmTile, cmCascade};
    return commands;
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
    if (front != nullptr && !front->GetState(sfModal)) {
        EnableCommands(WindowCommands());
    } else {
        DisableCommands(WindowCommands());
    }
    THelpApplication::GetEvent(event);
}

void TWorkbench::RunControls() {
    auto fruits = NewFruitList();  // outlives the dialog, whose list box only shows it
    auto dialog = std::make_unique<TControlsDialog>(fruits.get());
    const std::uint16_t result = DeskTop->ExecView(dialog.get());
    report_ += std::string("kalviron-demo: closed with ") + CommandName(result) + "\n";
    if (result == cmOK) report_ += DescribeValues(dialog->Values());
}

}  // namespace kalviron
