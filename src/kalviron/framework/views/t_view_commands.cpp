// SPDX-License-Identifier: MIT
// TView: the program's set of enabled commands.

#include "kalviron/framework/views/t_view.h"

namespace kalviron {

namespace {

// Keeps the one set of enabled commands that all views share, and notes when it changes. The
// enable and disable methods edit a copy and hand it to Assign, as SetCommands does directly, so
// Changed is raised in one place and stays up until TakeCommandSetChange clears it.
struct TCommandState {
    TCommandSet Enabled = TCommandSet::All();
    bool Changed = false;
};

TCommandState& Commands() {
    static TCommandState state;
    return state;
}

void Assign(const TCommandSet& enabled) {
    TCommandState& state = Commands();
    // An equal set raises no change, so enabling a command that is already enabled goes
    // unreported.
    if (state.Enabled == enabled) return;
    state.Enabled = enabled;
    state.Changed = true;
}

}  // namespace

bool TView::CommandEnabled(std::uint16_t command) {
    return Commands().Enabled.Has(command);
}

void TView::EnableCommands(const TCommandSet& commands) {
    TCommandSet enabled = Commands().Enabled;
    enabled += commands;
    Assign(enabled);
}

void TView::DisableCommands(const TCommandSet& commands) {
    TCommandSet enabled = Commands().Enabled;
    enabled -= commands;
    Assign(enabled);
}

void TView::EnableCommand(std::uint16_t command) {
    EnableCommands(TCommandSet{command});
}

void TView::DisableCommand(std::uint16_t command) {
    DisableCommands(TCommandSet{command});
}

TCommandSet TView::GetCommands() {
    return Commands().Enabled;
}

void TView::SetCommands(const TCommandSet& commands) {
    Assign(commands);
}

bool TView::TakeCommandSetChange() {
    // Reading resets the flag, so several changes between two calls are reported once.
    const bool changed = Commands().Changed;
    Commands().Changed = false;
    return changed;
}

}  // namespace kalviron
