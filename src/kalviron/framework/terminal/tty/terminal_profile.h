// SPDX-License-Identifier: MIT
#pragma once

#include "kalviron/framework/terminal/tty/screen_writer.h"
#include "kalviron/framework/terminal/tty/terminal_colors.h"
#include "kalviron/framework/terminal/tty/terminfo.h"

namespace kalviron {

// What the program draws a terminal with: the screen writer made of its description, and the
// palette it can show (0 colour, 1 black and white, 2 monochrome).
struct TTerminalProfile {
    ScreenWriter Writer;
    int ColorMode = 0;
};

// The profile of the terminal `description` describes. `utf8`: the locale's characters are
// UTF-8 (glyphs as Unicode, their widths from the locale); `noColor`: the user asked for no
// colours, so the monochrome palette in video modes only. The writer uses `description`, which
// must outlive it.
TTerminalProfile MakeTerminalProfile(const Terminfo& description, bool utf8, bool noColor);

// How each of the 256 PC attributes is drawn at `depth`.
TLookTable MakeLookTable(TColorDepth depth);

}  // namespace kalviron
