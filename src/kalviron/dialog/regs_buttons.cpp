// SPDX-License-Identifier: MIT
#include "kalviron/dialog/regs_buttons.h"

#include "kalviron/dialog/config_dialog_access.h"
#include "kalviron/framework/views/t_group.h"
#include "kalviron/registers/register_access.h"

namespace kalviron {

// Carries values between processor and dialog through a TKVRegs image. Reading overwrites what is
// shown without validating it; writing goes ahead only once Valid accepts the dialog. Without a
// dialog neither touches the registers.
void TReadRegsButton::DoTheWork() {
    TGroup* dialog = ConfigDialogOf(*this);
    if (dialog == nullptr) return;
    TKVRegs regs;
    ReadKVRegs(regs);
    ShowRegs(*dialog, regs);
}

void TWriteRegsButton::DoTheWork() {
    TGroup* dialog = ConfigDialogOf(*this);
    if (dialog == nullptr || !dialog->Valid(cmValid)) return;
    WriteKVRegs(RegsShownIn(*dialog));
}

}  // namespace kalviron
