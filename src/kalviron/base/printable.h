// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace kalviron {

// A name (a file name, an argument, a text from a file) made safe for a line of text that reaches
// a terminal: each byte that is not part of valid UTF-8, and each byte of a character that
// would act instead of showing or would reorder or hide the text around it, is written as an
// escape: `\e` for ESC, `\n`, `\r` and `\t`, else `\xNN` with two lower-case hex digits. Those
// characters are the controls (C0, DEL, C1), the bidirectional marks, embeddings, overrides and
// isolates (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069), the zero-width and
// invisible format characters (U+180E, U+200B to U+200D, U+2060 to U+2064, U+206A to U+206F,
// U+FEFF, U+FFF9 to U+FFFB), the line and paragraph separators (U+2028, U+2029) and the tag
// characters (U+E0001, U+E0020 to U+E007F). All other text, UTF-8 included, stays as it is, so
// a name without such characters prints unchanged.
std::string Printable(std::string_view text);

}  // namespace kalviron
