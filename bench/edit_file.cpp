// SPDX-License-Identifier: MIT
// kalviron-edit-file FILE: the framework's edit window on FILE, filling the desktop, until
// Alt+X (a modified text asks first), for bench/editor to measure.

#include <cstdio>
#include <memory>
#include <string>

#include "kalviron/framework/editor/t_edit_window.h"
#include "kalviron/framework/terminal/open_terminal.h"
#include "kalviron/framework/views/t_application.h"
#include "kalviron/framework/views/t_desktop.h"

using namespace kalviron;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: kalviron-edit-file FILE\n", stderr);
        return 2;
    }
    std::string error;
    auto terminal = OpenTerminal(error);
    if (terminal == nullptr) {
        std::fprintf(stderr, "kalviron-edit-file: %s\n", error.c_str());
        return 1;
    }
    TApplication app(*terminal);
    app.InitViews();
    auto window = TEditWindow::Open(DeskTop->GetExtent(), argv[1], 1);
    if (window == nullptr) return 1;
    DeskTop->Insert(std::move(window));
    app.Run();
    return 0;
}
