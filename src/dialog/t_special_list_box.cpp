/*
 * Drops the old list first; null leaves it in place.
 */
#include "dialog/t_special_list_box.h"

void TSpecialListBox::NewList(TCollection* AList) {
    if (AList == nullptr) return;
    ForgetList();
    TListBox::NewList(AList);
}
