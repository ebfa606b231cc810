// SPDX-License-Identifier: MIT
#include "kalviron/dialog/t_binary_check_boxes.h"

namespace kalviron {

void TBinaryCheckBoxes::Draw() {
    // The digit between the brackets is the bit itself: the icon's "0", or "1" where set.
    DrawBox(" [0] ", '1');
}

void TBinaryCheckBoxes::HandleEvent(TEvent& Event) {
    TNewCheckBoxes::HandleEvent(Event);
    if (Event.What != evKeyDown || !GetState(sfFocused)) return;
    const char c = static_cast<char>(Event.KeyDown.CharCode());
    if (c != '0' && c != '1') return;
    // The key is taken whether or not the bit changes: in the dialog the digits are also the
    // hot keys of other controls.
    const bool wanted = c == '1';
    if (Mark(Sel) != wanted) {
        Press(Sel);
        DrawView();
    }
    ClearEvent(Event);
}

}  // namespace kalviron
