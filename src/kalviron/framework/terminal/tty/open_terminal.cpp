// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/open_terminal.h"

#include "kalviron/framework/terminal/tty/tty_terminal.h"

namespace kalviron {

std::unique_ptr<Terminal> OpenTerminal(std::string& error) {
    return TtyTerminal::Open(error);
}

}  // namespace kalviron
