// SPDX-License-Identifier: MIT
#pragma once

#include "kalviron/framework/controls/t_list_box.h"

namespace kalviron {

// A list box over a list that someone else owns (the shared block sizes): a new list replaces
// the old one without disposing it, and no list at all changes nothing, so the dialog can be
// loaded any number of times.
class TSpecialListBox : public TListBox {
  public:
    using TListBox::TListBox;

    void NewList(TCollection* AList) override;
};

}  // namespace kalviron
