// SPDX-License-Identifier: MIT
// tutorial-editor: the tutorial's editor on the real terminal (docs/tutorial-editor.md), with
// the files named on its command line open.

#include <kalviron/framework/terminal/open_terminal.h>

#include <cstdio>
#include <memory>
#include <string>

#include "editor_app.h"

// The names this file takes from the libraries, which keep them in namespace kalviron.
using kalviron::OpenTerminal;
using kalviron::Terminal;

int main(int argc, char** argv) {
    std::string error;
    std::unique_ptr<Terminal> terminal = OpenTerminal(error);
    if (!terminal) {
        std::fprintf(stderr, "tutorial-editor: %s\n", error.c_str());
        return 1;
    }
    {
        TEditorApp app(*terminal);
        for (int i = 1; i < argc; ++i) app.OpenFile(argv[i]);
        app.Run();
    }  // the program is gone before the terminal
    return 0;
}
