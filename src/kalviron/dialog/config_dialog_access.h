// SPDX-License-Identifier: MIT
#pragma once

#include "kalviron/dialog/kv_dialog_rec.h"

namespace kalviron {

class TGroup;
class TView;

// The configuration dialog that holds `button`: its owner, provided the owner's data is a
// TKVDialogRec (a button in any other group must not move a record of the wrong size).
TGroup* ConfigDialogOf(TView& button);

// Shows the registers in the dialog: their image as a dialog record, set as its data.
void ShowRegs(TGroup& dialog, const TKVRegs& regs);
// The registers as the dialog's controls hold them now.
TKVRegs RegsShownIn(TGroup& dialog);

}  // namespace kalviron
