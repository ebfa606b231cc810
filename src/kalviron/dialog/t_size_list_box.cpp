// SPDX-License-Identifier: MIT
#include "kalviron/dialog/t_size_list_box.h"

namespace kalviron {

// Forgets the old list first, so the base NewList has none to dispose.
void TSpecialListBox::NewList(TCollection* AList) {
    if (AList == nullptr) return;
    ForgetList();
    TListBox::NewList(AList);
}

}  // namespace kalviron
