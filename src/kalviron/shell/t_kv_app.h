// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kalviron/base/version.h"
#include "kalviron/framework/help/t_help_application.h"

namespace kalviron {

class TSizeCollection;

// The version shown in the title line, after a "v": major.minor, from the build.
inline constexpr std::string_view Version = kVersionMajorMinor;
// The name of the help file: from the current folder when it is there, else from the installed
// data folder or beside the executable.
inline constexpr std::string_view kHelpFileName = "KALVIRON.HLP";
// The program's data folder, share/kalviron/, where its help file is installed
// (kalviron_add_help_file in src/kalviron/shell/CMakeLists.txt: the program's name).
inline constexpr std::string_view kDataFolder = "kalviron";
// Names a help file to use instead, wherever it lies.
inline constexpr std::string_view kHelpFileVariable = "KALVIRON_HELP";

// The program's application object: the help-aware application with the title line, the
// notice line and the one-key status line, owning the shared block-size list. Built after the
// command-line step (which runs before it, in main), on the terminal the program draws on.
class TKVApp : public THelpApplication {
  public:
    explicit TKVApp(Terminal& terminal);
    ~TKVApp() override;  // disposes the list NCSizes shows, then the screen's views go

    // One status definition for every help context, with the one key "~F1~ Help".
    void InitStatusLine() override;

    // There is no about box.
    void DoAbout();
    // The whole interactive program: the configuration dialog, loaded from the processor and
    // run until the user closes it.
    void DoDialog();

    // A warning for the user (a damaged or unwritable processor state file): the screen leaves
    // no room for stderr, so it is shown once, in a message box over the dialog, before the next
    // event is taken (with the screen on the terminal first).
    void Warn(std::string_view warning);
    // The help application's, after the warnings that came since the last event.
    void GetEvent(TEvent& event) override;

  private:
    std::vector<std::string> warnings_;
    std::unique_ptr<TSizeCollection> sizes_;  // NCSizes points at it while the application lives
};

// The one application object, with static storage; RunInteractive makes and destroys it.
extern std::optional<TKVApp> KVApp;

}  // namespace kalviron
