// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace kalviron {

class TEditor;

// Runs, over the desktop, the dialog of `command` for `editor`, and does what it asks:
//  cmFind: "Find": the text to find and whether case matters; finds the next match.
//  cmReplace: "Replace": the text, the new text, case; Replace changes the next match and goes
//  to the one after, Replace all changes every one, as one step to undo.
//  cmGoToLine: "Go to Line": a line number, from 1.
// A search that finds nothing, and a line number that is none, are told in a message box.
void RunEditorDialog(TEditor& editor, std::uint16_t command);

}  // namespace kalviron
