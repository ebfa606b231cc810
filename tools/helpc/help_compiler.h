// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kalviron/framework/help/help_topic.h"

namespace kalviron {

// The help compiler: a plain-text help source in, the topics of a help file out.
//
// Source form (docs/help-format.md tells it in full), UTF-8 whose every character has a code
// page 437 form, which the help file holds:
//   ; a comment line
//   .topic Name = 5          starts a topic: its name and its help context (0 to 65535)
//   Text lines; a blank line ends a paragraph, which wraps when shown.
//     An indented block keeps its line breaks.
//   {shown text:OtherTopic}  a cross-reference; {{ and }} are literal braces
struct THelpSourceTopic {
    std::string Name;
    std::uint16_t Context = 0;
    int Line = 0;  // of its header
    std::unique_ptr<THelpTopic> Topic;
};

struct THelpCompilation {
    std::vector<THelpSourceTopic> Topics;  // in source order
    // "file:line: error: message" ("file:line:column: error: ..." for a character that has no
    // place in a help text), in UTF-8, in line order.
    std::vector<std::string> Errors;

    bool Ok() const { return Errors.empty(); }
};

THelpCompilation CompileHelpSource(std::string_view source, std::string_view fileName);

// The command: kalviron-helpc SOURCE OUTPUT. Returns the exit code: 0 done, 1 faulty source
// (no output is left behind), 2 wrong arguments or a file that cannot be read or written.
int RunHelpCompiler(std::span<const std::string> args, std::ostream& err);

}  // namespace kalviron
