#pragma once

#include "dialog/kv_dialog_rec.h"

class TGroup;
class TView;

// The configuration dialog that holds `button`: its owner, provided the owner's data is a
// TKVDialogRec (a button in any other group must not move a record of the wrong size).
TGroup* ConfigDialogOf(TView& button);
