// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kalviron {

// What makes a line of a help source unfit for a help text: where (in characters from 1) and
// why, in CP437 like the messages it joins.
struct SourceLineFault {
    int Column = 0;
    std::string Message;
};

// The line with tabs expanded (to the next multiple of 8 columns) and a CR of a CR LF end
// dropped, in `text`, its UTF-8 characters as their CP437 bytes; the fault instead for malformed
// UTF-8, a control character or a character that has no place in a help text.
std::optional<SourceLineFault> DecodeSourceLine(std::string_view raw, std::string& text);

}  // namespace kalviron
