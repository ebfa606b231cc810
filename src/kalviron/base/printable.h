// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace kalviron {

// A name (a file name, an argument) made safe for a line of text that reaches a terminal: each
// control character (C0, DEL and the C1 range) and each byte that is not part of valid UTF-8 is
// written as an escape, `\e` for ESC, `\n`, `\r` and `\t`, else `\xNN` with two lower-case hex
// digits. All other text, UTF-8 included, stays as it is, so a name without such bytes prints
// unchanged.
std::string Printable(std::string_view text);

}  // namespace kalviron
