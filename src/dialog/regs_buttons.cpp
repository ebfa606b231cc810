/*
 * Copies the registers into the dialog or back, each time through a TKVRegs and a TKVDialogRec.
 */
#include "dialog/regs_buttons.h"

#include "dialog/config_dialog_access.h"
#include "dialog/kv_dialog_rec.h"
#include "framework/t_group.h"
#include "registers/register_access.h"

void TReadRegsButton::DoTheWork() {
    TGroup* dialog = ConfigDialogOf(*this);
    if (dialog == nullptr) return;
    TKVRegs regs;
    ReadKVRegs(regs);
    TKVDialogRec rec;
    ToDialogRec(regs, rec);
    dialog->SetData(&rec);
}

void TWriteRegsButton::DoTheWork() {
    TGroup* dialog = ConfigDialogOf(*this);
    // Validated before GetData, so a refused entry never reaches the registers.
    if (dialog == nullptr || !dialog->Valid(cmValid)) return;
    TKVDialogRec rec;
    dialog->GetData(&rec);
    TKVRegs regs;
    ToKVRec(rec, regs);
    WriteKVRegs(regs);
}
