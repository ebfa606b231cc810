// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "kalviron/framework/help/t_help_application.h"

namespace kalviron {

// The workbench's own commands (the controls dialog's buttons take 200 and 201).
inline constexpr std::uint16_t cmControls = 210;  // opens the dialog of controls
inline constexpr std::uint16_t cmAbout = 211;     // the About box

// The framework's showcase: a desktop between the menu bar and the status line, and the dialog
// of controls behind a command. F1 opens help from DEMO.HLP on the focused view's context.
class TWorkbench : public THelpApplication {
  public:
    explicit TWorkbench(Terminal& terminal);

    void InitStatusLine() override;
    void HandleEvent(TEvent& event) override;

    // Runs the dialog of controls and notes how it closed.
    void RunControls();

    // How each run of the dialog of controls closed, in order, with what it held after OK: the
    // lines the demo prints once the terminal is given back.
    const std::string& Report() const { return report_; }

  private:
    std::string report_;
};

}  // namespace kalviron
