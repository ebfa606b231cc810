// SPDX-License-Identifier: MIT
#include "kalviron/framework/terminal/open_terminal.h"

// The back end is private to the library: what its header brings in stays out of a shared
// library's exports, as the back end's own files do (compiled with hidden visibility).
#pragma GCC visibility push(hidden)
#include "kalviron/framework/terminal/tty/tty_terminal.h"
#pragma GCC visibility pop

namespace kalviron {

std::unique_ptr<Terminal> OpenTerminal(std::string& error) {
    return TtyTerminal::Open(error);
}

}  // namespace kalviron
