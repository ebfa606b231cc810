/*
 * Opens the terminal, builds the global application on it and runs its two steps in turn; without
 * a terminal it only reports the reason on stderr.
 */
#include "shell/interactive.h"

#include <cstdio>
#include <memory>
#include <string>

#include "framework/terminal/ncurses_terminal.h"
#include "help/help_file_search.h"
#include "shell/t_kv_app.h"
#include "usertv/register_user_tv.h"

void RunInteractive() {
    RegisterUserTV();
    std::string error;
    std::unique_ptr<NcursesTerminal> terminal = NcursesTerminal::Open(error);
    if (!terminal) {
        std::fprintf(stderr, "kalviron: %s\n", error.c_str());
        return;
    }
    KVApp.emplace(*terminal);
    KVApp->HelpSearch = InstalledHelpSearch(kHelpFileVariable);
    KVApp->DoAbout();
    KVApp->DoDialog();
    // The application uses the local terminal, so it must be destroyed before that goes away.
    KVApp.reset();
}
