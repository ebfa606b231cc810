// SPDX-License-Identifier: MIT
#pragma once

// The demo's workbench in tmux: how its tests wait for it and reach its dialog of controls,
// which the terminal's tests and the demo's own take as their subject.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/tmux_session.h"

namespace kalviron {

namespace tmux_test {

// The demo program, whose path the test's target is given (KALVIRON_DEMO).
#ifdef KALVIRON_DEMO
inline const std::string kDemo = KALVIRON_DEMO;
#else
inline const std::string kDemo;
#endif

// The demo's path was given and names a program.
inline void ExpectDemoThere() {
    ExpectProgramThere(kDemo, "demo program");
}

// The workbench is up: its status line shows the menu key.
inline bool WaitForWorkbench(Tmux& t) {
    return t.WaitFor("F10 Menu");
}

// From the workbench's desktop, the dialog of controls through its menu item; true once it is
// drawn whole (its counter is its last text).
inline bool OpenControls(Tmux& t) {
    if (!WaitForWorkbench(t)) return false;
    t.Keys("M-d");  // the Demo menu drops down
    if (!t.WaitFor("Controls...")) return false;
    t.Keys("c");
    return t.WaitFor("Framework demo") && t.WaitFor("Pressed ");
}

// `screen` with the status line's clock (HH:MM:SS) as "--:--:--", so that two screens taken
// seconds apart compare equal.
inline std::string WithoutClock(const std::string& screen) {
    static const std::regex clock("[0-9]{2}:[0-9]{2}:[0-9]{2}");
    return std::regex_replace(screen, clock, "--:--:--");
}

// Alt+X from the workbench's desktop once the dialog of controls has gone (a key sent while it
// still closes could be taken for Alt with the Esc before it).
inline void ExitWorkbench(Tmux& t) {
    t.WaitGone("Framework demo");
    t.Keys("M-x");
}

// Esc closes the dialog of controls, then Alt+X ends the workbench.
inline void CloseControlsAndExit(Tmux& t) {
    t.Keys("Escape");
    ExitWorkbench(t);
}

}  // namespace tmux_test

}  // namespace kalviron
