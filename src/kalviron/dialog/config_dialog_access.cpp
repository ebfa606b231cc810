// SPDX-License-Identifier: MIT
#include "kalviron/dialog/config_dialog_access.h"

#include "kalviron/framework/views/t_group.h"

namespace kalviron {

// Carries registers to and from a dialog's controls through a TKVDialogRec, whose size also tells
// whether a button's owner is the right dialog.
TGroup* ConfigDialogOf(TView& button) {
    TGroup* dialog = button.Owner;
    if (dialog == nullptr || dialog->DataSize() != sizeof(TKVDialogRec)) return nullptr;
    return dialog;
}

void ShowRegs(TGroup& dialog, const TKVRegs& regs) {
    TKVDialogRec rec;
    ToDialogRec(regs, rec);
    // Size is not checked here: the dialog's data must match TKVDialogRec, which buttons establish
    // through ConfigDialogOf.
    dialog.SetData(&rec);
}

TKVRegs RegsShownIn(TGroup& dialog) {
    TKVDialogRec rec;
    dialog.GetData(&rec);
    TKVRegs regs;
    ToKVRec(rec, regs);
    return regs;
}

}  // namespace kalviron
