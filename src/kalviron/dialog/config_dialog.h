// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "kalviron/framework/views/t_dialog.h"

namespace kalviron {

// The configuration dialog "Edit Cache Configuration Registers" with its 25 controls, in the
// order that is at once the tab order and the order of its data (a TKVDialogRec): the register
// bits, the four regions (start address, its label, size list, its scroll bar), the "CPU" box
// with Read and Write, the "File" box with Read and Write, and Quit. Built, not focused, loaded
// or run: the caller does that.
std::unique_ptr<TDialog> MakeConfigDialog();

// The dialog as the program opens it: the processor's registers read, the dialog built, the focus
// on its first control, the registers loaded. Not run: the caller does that.
std::unique_ptr<TDialog> OpenConfigDialog();

}  // namespace kalviron
