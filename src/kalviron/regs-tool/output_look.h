// SPDX-License-Identifier: MIT
#pragma once

namespace kalviron {

// What standard output can show: the characters of the locale, and whether colour belongs there.
struct OutputLook {
    bool utf8 = false;    // block characters; plain ASCII otherwise
    bool colour = false;  // colours, only on a terminal
};

// The look of this process's standard output: UTF-8 when the locale's character set is UTF-8
// (LC_ALL, else LC_CTYPE, else LANG, as the dialog finds it); colour when standard output is a
// terminal and NO_COLOR is not set to something.
OutputLook LookOfStandardOutput();

}  // namespace kalviron
