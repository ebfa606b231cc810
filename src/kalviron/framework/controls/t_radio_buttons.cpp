// SPDX-License-Identifier: MIT
#include "kalviron/framework/controls/t_radio_buttons.h"

#include "kalviron/framework/streams/t_stream_rec.h"

namespace kalviron {

const TStreamRec RRadioButtons = MakeStreamRec<TRadioButtons>(22);

namespace {
constexpr char kBullet = '\x07';  // the bullet of code page 437
}

void TRadioButtons::Draw() {
    DrawBox(" ( ) ", kBullet);
}

bool TRadioButtons::Mark(int item) {
    return item >= 0 && static_cast<std::uint32_t>(item) == Value;
}

void TRadioButtons::MovedTo(int item) {
    if (item >= 0) Value = static_cast<std::uint32_t>(item);
}

void TRadioButtons::Press(int item) {
    if (item >= 0) Value = static_cast<std::uint32_t>(item);
}

void TRadioButtons::SetData(const void* rec) {
    TCluster::SetData(rec);
    // The chosen item becomes the selected one, when it is an item at all.
    if (Value < Strings.size()) {
        Sel = static_cast<int>(Value);
        DrawView();
    }
}

}  // namespace kalviron
