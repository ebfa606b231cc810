/*
 * Takes a button's owner for the dialog only if its data size matches.
 */
#include "dialog/config_dialog_access.h"

#include "framework/t_group.h"

TGroup* ConfigDialogOf(TView& button) {
    TGroup* dialog = button.Owner;
    if (dialog == nullptr || dialog->DataSize() != sizeof(TKVDialogRec)) return nullptr;
    return dialog;
}
