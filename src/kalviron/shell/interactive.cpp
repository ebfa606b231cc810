// SPDX-License-Identifier: MIT
#include "kalviron/shell/interactive.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "kalviron/base/printable.h"
#include "kalviron/framework/help/help_file_search.h"
#include "kalviron/framework/terminal/open_terminal.h"
#include "kalviron/shell/t_kv_app.h"
#include "kalviron/usertv/user_tv_stream_types.h"

namespace kalviron {

void RunInteractive(SimulatedProcessor& processor) {
    RegisterUserTV();
    std::string error;
    std::unique_ptr<Terminal> terminal = OpenTerminal(error);
    if (!terminal) {
        std::fprintf(stderr, "kalviron: %s\n", Printable(error).c_str());  // it may name TERM
        return;
    }
    KVApp.emplace(*terminal);
    KVApp->HelpSearch = InstalledHelpSearch(kDataFolder, kHelpFileVariable);
    SimulatedProcessor::WarningHandler stderrHandler =
        processor.SetWarningHandler([](std::string_view warning) { KVApp->Warn(warning); });
    KVApp->DoAbout();
    KVApp->DoDialog();
    processor.SetWarningHandler(std::move(stderrHandler));  // the screen is gone: stderr again
    KVApp.reset();
}

}  // namespace kalviron
