// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace kalviron {

// How a terminal wants the delays written into its terminfo strings (`$<5>`, `$<2*>`, `$<5/>`):
// as pad characters where the terminal needs them, else not at all. The markers themselves are
// never sent.
struct TPadding {
    int Baud = 0;            // the line's output speed, bits per second (0: unknown)
    int PaddingBaud = 0;     // pb: below this speed no padding is needed (0: none given)
    bool XonXoff = false;    // xon: the terminal uses flow control instead of padding
    bool NoPadChar = false;  // npc: no pad character; delays are dropped
    char PadChar = '\0';     // pad (the first byte of pc), NUL by default
    int AffectedLines = 1;   // what a proportional delay (`*`) is multiplied by
};

// `s` with every delay marker replaced by the pad characters its delay takes at `p.Baud`: a
// mandatory one (`/`) always, the others only where the terminal has no flow control and the line
// is at least as fast as `pb`. A `$<` that is no delay marker stays as it is.
std::string ExpandPadding(std::string_view s, const TPadding& p);

}  // namespace kalviron
