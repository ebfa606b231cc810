// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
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

// The most faults a compilation keeps: a source of nothing but faults would otherwise take a
// hundred times its size in messages, and print millions of lines.
inline constexpr std::size_t kMaxHelpErrorsShown = 100;

struct THelpCompilation {
    std::vector<THelpSourceTopic> Topics;  // in source order
    // "file:line: error: message" ("file:line:column: error: ..." for a character that has no
    // place in a help text, "file: error: ..." for the whole file), in UTF-8, in line order; the
    // file name as Printable shows it. The first kMaxHelpErrorsShown only.
    std::vector<std::string> Errors;
    std::size_t ErrorCount = 0;  // all the faults found, those not kept included

    bool Ok() const { return Errors.empty(); }
};

THelpCompilation CompileHelpSource(std::string_view source, std::string_view fileName);

// The command: kalviron-helpc SOURCE OUTPUT. Returns the exit code: 0 done; 1 a faulty source,
// the limits of the help file format included (the output is left as it was); 2 wrong
// arguments, a source that is not a regular file or cannot be read, an output that is refused
// (not a regular file, the source itself, not writable; left as it was) or cannot be written.
// Names are shown with Printable.
int RunHelpCompiler(std::span<const std::string> args, std::ostream& err);

}  // namespace kalviron
