// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "kalviron/framework/help/t_help_application.h"
#include "workbench_status_line.h"

namespace kalviron {

class TEditWindow;

// The framework's showcase: a desktop between the menu bar and the status line with its clock,
// editor windows on the files of the folder it runs in, the dialog of controls behind a menu
// item. Alt+X asks about every file with changes not saved before it ends. F1 opens help from
// DEMO.HLP on the focused view's context (a highlighted menu item's too).
class TWorkbench : public THelpApplication {
  public:
    // `wallClock` tells the status line's clock the time (a test gives its own).
    explicit TWorkbench(Terminal& terminal, TWorkbenchStatusLine::TWallClock wallClock =
                                                std::chrono::system_clock::now);

    void InitMenuBar() override;
    void InitStatusLine() override;
    void HandleEvent(TEvent& event) override;
    // The window commands are enabled while there is a window to work on (not a modal dialog),
    // Save and Save as while that is an editor window.
    void GetEvent(TEvent& event) override;

    // Runs the dialog of controls and notes how it closed.
    void RunControls();
    // Asks for a file in the file dialog and opens it (Open).
    void OpenFile();
    // Opens `fileName` in a new editor window at the front, or brings the window that has it
    // open already to the front; a file that cannot be read is told in a message box.
    void Open(const std::string& fileName);
    // The editor window of the file `fileName` names on the desktop, if there is one.
    TEditWindow* WindowOf(const std::string& fileName) const;

    // How each run of the dialog of controls closed, in order, with what it held after OK: the
    // lines the demo prints once the terminal is given back.
    const std::string& Report() const { return report_; }

  private:
    TWorkbenchStatusLine::TWallClock wallClock_;
    std::string report_;
};

}  // namespace kalviron
