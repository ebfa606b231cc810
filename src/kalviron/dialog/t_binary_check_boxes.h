// SPDX-License-Identifier: MIT
#pragma once

#include "kalviron/usertv/t_new_check_boxes.h"

namespace kalviron {

// Check boxes that show register bits: " [0] " or " [1] " before each item, and the keys 0
// and 1 clear or set the bit of the selected item while the control has the focus. Bits with
// no item are never changed.
class TBinaryCheckBoxes : public TNewCheckBoxes {
  public:
    using TNewCheckBoxes::TNewCheckBoxes;  // (bounds, items)

    void Draw() override;
    void HandleEvent(TEvent& Event) override;
};

}  // namespace kalviron
