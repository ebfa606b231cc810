// SPDX-License-Identifier: MIT
#include "kalviron/framework/controls/t_check_boxes.h"

#include "kalviron/framework/streams/t_stream_rec.h"

namespace kalviron {

const TStreamRec RCheckBoxes = MakeStreamRec<TCheckBoxes>(21);

void TCheckBoxes::Draw() {
    DrawBox(" [ ] ", 'X');
}

bool TCheckBoxes::Mark(int item) {
    return item >= 0 && item < 32 && (Value & (std::uint32_t{1} << item)) != 0;
}

void TCheckBoxes::Press(int item) {
    if (item >= 0 && item < 32) Value ^= std::uint32_t{1} << item;
}

}  // namespace kalviron
