// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "kalviron/framework/terminal/terminal.h"

namespace kalviron {

// The user's real terminal (/dev/tty, so it works with standard input and output redirected),
// driven through its terminfo entry: only the changed cells are sent, input blocks while idle,
// and the terminal is given back however the process ends (Ctrl-Z suspends; TERM, HUP, INT and
// QUIT end every modal loop). nullptr, with a one-line reason in `error`, when there is no
// terminal, TERM names none that can be driven, or a terminal is open already. One terminal at
// a time; it is given back when the pointer is destroyed.
std::unique_ptr<Terminal> OpenTerminal(std::string& error);

}  // namespace kalviron
